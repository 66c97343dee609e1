#include "platform/SingleLineBox.h"

#include "platform/RichText.h"

#include <QLineEdit>
#include <QValidator>

#include <algorithm>

namespace platform {

namespace {

qsizetype firstLineEnd(const QString& text)
{
    const auto end = std::find_if(text.cbegin(), text.cend(), isLineEnd);
    return end == text.cend() ? -1 : end - text.cbegin();
}

// The box hands every change of its text to its validator before it takes
// the change or signals it. What the change put in, between the unchanged
// start and the unchanged end, is cut at its first line end.
class OneLine final : public QValidator {
public:
    explicit OneLine(QLineEdit& box) : QValidator(&box), m_text(box.text()) {}

    State validate(QString& input, int& pos) const override
    {
        if (firstLineEnd(input) >= 0) {
            // The box's cursor stands after what went in: the text after it
            // is what followed before.
            const qsizetype most = std::min(input.size(), m_text.size());
            const qsizetype tailMost = std::clamp<qsizetype>(input.size() - pos, 0, most);
            qsizetype tail = 0;
            while (tail < tailMost
                   && input.at(input.size() - 1 - tail) == m_text.at(m_text.size() - 1 - tail))
                ++tail;
            qsizetype head = 0;
            while (head < most - tail && input.at(head) == m_text.at(head))
                ++head;
            QString inserted = input.mid(head, input.size() - head - tail);
            inserted.truncate(firstLineEnd(inserted) >= 0 ? firstLineEnd(inserted) : inserted.size());
            const QString before = input.left(head);
            // Line ends the program put in before go as well.
            input = before + inserted + input.right(tail);
            input.removeIf(isLineEnd);
            pos = int(std::min(input.size(), before.size() + inserted.size()));
        }
        m_text = input;
        return Acceptable;
    }

private:
    mutable QString m_text;
};

}  // namespace

void keepToOneLine(QLineEdit& box)
{
    box.setValidator(new OneLine(box));
    box.setText(box.text());
}

}  // namespace platform

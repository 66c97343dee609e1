#pragma once

#include <QWidget>
#include <functional>

class QTextEdit;

namespace state {
class GerneralModule;
}

namespace onmachine {

// The analysis viewer: a small bordered window with the analysis of the
// question part the practice window shows.
class Ansparse final : public QWidget {
public:
    using RichTextSetter = std::function<void(QTextEdit*, const QString& rtf)>;

    Ansparse(state::GerneralModule& module, RichTextSetter setRichText, QWidget* parent = nullptr);

    // Fills the box with the analysis of part Row; does not show the window.
    void ShowTopicInfo(const qint32& Row);

    // The analysis field of a part: PX1, PX2, else PX3; for "O" and "L" the
    // five analysis fields, empty outside 1 to 5.
    static QString analysisField(const QString& subjectCode, qint32 row);

private:
    state::GerneralModule& m_module;
    RichTextSetter m_setRichText;
    QTextEdit* m_box = nullptr;
};

}  // namespace onmachine

/*
 * Shows the analysis text of one question part in a small fixed window. ShowTopicInfo turns the
 * module's subject code and a part number into a table and a field, reads the row whose TH equals
 * TopicID, and hands that field's text to the setter passed at construction. The module is read
 * afresh on each call, so one window can be refilled as the topic or part changes.
 */
#include "onmachine/Ansparse.h"

#include "platform/ReadingBox.h"
#include "state/GerneralModule.h"
#include "state/SubjectProfile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextEdit>

namespace onmachine {

Ansparse::Ansparse(state::GerneralModule& module, RichTextSetter setRichText, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_module(module),
      m_setRichText(std::move(setRichText)),
      m_box(new QTextEdit(this))
{
    setObjectName(QStringLiteral("Ansparse"));
    setWindowTitle(QStringLiteral("答案解析"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Sizes are divided by 15 to get pixels: the window is 595 by 402 and the box inside it 593 by
    // 401.
    setFixedSize(8925 / 15, 6030 / 15);
    m_box->setObjectName(QStringLiteral("AnsparseRTB"));
    m_box->setGeometry(0, 0, 8895 / 15, 6015 / 15);
    m_box->setReadOnly(true);
    m_box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

QString Ansparse::analysisField(const QString& subjectCode, qint32 row)
{
    if (subjectCode == QLatin1String("O") || subjectCode == QLatin1String("L")) {
        static const char* fields[] = {"CZTPX", "WORDPX", "EXCELPX", "POWERPOINTPX", "INTERNETPX"};
        // Parts count from 1 and the array from 0: row 3 gives EXCELPX, row 6 an empty string.
        return row >= 1 && row <= 5 ? QString::fromLatin1(fields[row - 1]) : QString();
    }
    return row == 1 ? QStringLiteral("PX1") : row == 2 ? QStringLiteral("PX2") : QStringLiteral("PX3");
}

void Ansparse::ShowTopicInfo(const qint32& Row)
{
    const QString table = state::sjtTable(m_module.SubjectCode);
    const QString field = analysisField(m_module.SubjectCode, Row);
    if (table.isEmpty() || field.isEmpty() || !m_module.DbConnection)
        return;
    const auto rows = m_module.DbConnection->query(QStringLiteral("SELECT * FROM ") + table
                                                       + QStringLiteral(" WHERE TH = ?"),
                                                   {m_module.TopicID});
    if (!rows.ok() || rows->empty())
        return;
    m_setRichText(m_box, rows->front().text(field));
    platform::showFromStart(m_box);
}

}  // namespace onmachine

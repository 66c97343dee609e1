#include "platform/Fonts.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

void installFontSubstitutions()
{
    // The Latin faces carry no Chinese: Windows draws the Chinese in them
    // with 宋体 (font linking). Named here, that face is their first fallback;
    // left to the system, the first face with Chinese would be whatever it
    // sorts first (a 楷体 on Debian), and loading it costs the start-up.
    struct Mapping {
        const char16_t* face = nullptr;
        const char16_t* installed = nullptr;
        const char16_t* chinese = nullptr;  // the face for Chinese text, or none
    };
    static constexpr Mapping mappings[] = {
        {u"宋体", u"Noto Serif CJK SC", nullptr},
        {u"黑体", u"Noto Sans CJK SC", nullptr},
        {u"楷体_GB2312", u"AR PL UKai CN", nullptr},
        {u"楷体", u"AR PL UKai CN", nullptr},
        {u"微软雅黑", u"Noto Sans CJK SC", nullptr},
        {u"Arial", u"Liberation Sans", u"Noto Serif CJK SC"},
        {u"华文行楷", u"AR PL UKai CN", nullptr},
        {u"Times New Roman", u"Liberation Serif", u"Noto Serif CJK SC"},
    };
    for (const auto& m : mappings) {
        QStringList faces{QString::fromUtf16(m.installed)};
        if (m.chinese)
            faces << QString::fromUtf16(m.chinese);
        QFont::insertSubstitutions(QString::fromUtf16(m.face), faces);
    }
}

void setUpProgramLook(QApplication& app)
{
    auto* qtTranslator = new QTranslator(&app);
    if (qtTranslator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtTranslator);
    installFontSubstitutions();
    QApplication::setFont(QFont(QStringLiteral("宋体"), 9));
}

}  // namespace platform

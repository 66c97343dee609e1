#include "platform/Fonts.h"

#include <QFont>

namespace platform {

void installFontSubstitutions()
{
    struct Mapping {
        const char16_t* face;
        const char16_t* installed;
    };
    static constexpr Mapping mappings[] = {
        {u"宋体", u"Noto Serif CJK SC"},
        {u"黑体", u"Noto Sans CJK SC"},
        {u"楷体_GB2312", u"AR PL UKai CN"},
        {u"楷体", u"AR PL UKai CN"},
        {u"微软雅黑", u"Noto Sans CJK SC"},
        {u"Arial", u"Liberation Sans"},
        {u"华文行楷", u"AR PL UKai CN"},
        {u"Times New Roman", u"Liberation Serif"},
    };
    for (const auto& m : mappings)
        QFont::insertSubstitution(QString::fromUtf16(m.face), QString::fromUtf16(m.installed));
}

}  // namespace platform

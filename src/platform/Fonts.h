#pragma once

namespace platform {

// Maps the face names the windows ask for (宋体, 黑体, 楷体_GB2312, 微软雅黑,
// 华文行楷, Arial, Times New Roman) to the installed faces. Call once after
// the application object exists.
void installFontSubstitutions();

}  // namespace platform

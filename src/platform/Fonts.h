#pragma once

class QApplication;

namespace platform {

// Maps the face names the windows ask for (宋体, 黑体, 楷体_GB2312, 微软雅黑,
// 华文行楷, Arial, Times New Roman) to the installed faces. Call once after
// the application object exists.
void installFontSubstitutions();

// The look both programs share: Qt's own dialogs (file chooser, buttons of
// message boxes) in Chinese, the face names mapped as above and 宋体 9 pt as
// the default face. The translator lives as long as the application.
void setUpProgramLook(QApplication& app);

}  // namespace platform

/*
 * Builds the open-file dialog from a request without showing it, then inspects the widgets and the
 * file model inside. The request's filters must reach both the type box, as names, and the model,
 * as patterns.
 */
#include "platform/QtDialogs.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

platform::OpenFileRequest audioRequest()
{
    platform::OpenFileRequest r;
    r.title = QStringLiteral("选择音频文件");
    r.filters = {{QStringLiteral("All Files (*.*)"), {QStringLiteral("*.*")}},
                 {QStringLiteral("Files(*.mp3)"), {QStringLiteral("*.mp3")}}};
    return r;
}

}  // namespace

TEST(QtDialogs, FilterEntriesShowTheirNamesAndStarDotStarTakesEveryName)
{
    const auto dialog = platform::makeOpenFileDialog(audioRequest(), nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("选择音频文件"));
    // Qt's own dialog gives its type box this object name; a native dialog would have no such
    // child.
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->itemText(0), QStringLiteral("All Files (*.*)"));
    EXPECT_EQ(types->itemText(1), QStringLiteral("Files(*.mp3)"));
    auto* model = dialog->findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    // The first entry is chosen: a name without a dot passes it, as on Windows.
    EXPECT_EQ(model->nameFilters(), QStringList{QStringLiteral("*")});
    // Choosing the second entry must replace the model's patterns, not add to them.
    dialog->selectNameFilter(dialog->nameFilters().at(1));
    EXPECT_EQ(model->nameFilters(), QStringList{QStringLiteral("*.mp3")});
}

TEST(QtDialogs, StartsWithTheNameChosenLast)
{
    QTemporaryDir dir;
    platform::OpenFileRequest r = audioRequest();
    r.fileName = dir.filePath(QStringLiteral("tune.mp3"));
    const auto dialog = platform::makeOpenFileDialog(r, nullptr);
    // Canonical paths are compared because the temporary directory may be reached through a
    // symbolic link.
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
}

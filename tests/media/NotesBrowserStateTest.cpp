/*
 * Checks which picture each note button shows, worked out from the fields selectedKey and editing,
 * so no window is needed. Picture 1 stands for a button that can act, 2 for one held down and 3
 * for one that cannot act. The table covers the resting pictures, the nested loops the held ones.
 */
#include "media/NotesBrowserState.h"

#include "fakes/QtPrinters.h"

#include <gtest/gtest.h>

using media::NoteButton;
using media::NotesBrowserState;

TEST(NotesBrowserState, PictureTableBySelectionAndEditState)
{
    struct Case {
        const char* selected;
        bool editing;
        int modify, save, del;
    };
    // An empty key and root are not notes, so the buttons stay at 3 in either mode. With a note,
    // Modify and Save trade places when editing starts, while Delete stays at 1.
    const Case cases[] = {
        {"", false, 3, 3, 3},           {"", true, 3, 3, 3},
        {"root", false, 3, 3, 3},       {"root", true, 3, 3, 3},
        {"NOTES2##17", false, 1, 3, 1}, {"NOTES2##17", true, 3, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.selected) + (c.editing ? " editing" : " viewing"));
        NotesBrowserState s;
        s.selectedKey = QString::fromLatin1(c.selected);
        s.editing = c.editing;
        EXPECT_EQ(s.picture(NoteButton::Modify),
                  NotesBrowserState::buttonPicture(NoteButton::Modify, c.modify));
        EXPECT_EQ(s.picture(NoteButton::Save), NotesBrowserState::buttonPicture(NoteButton::Save, c.save));
        EXPECT_EQ(s.picture(NoteButton::Delete), NotesBrowserState::buttonPicture(NoteButton::Delete, c.del));
        // A held button shows its pressed picture only where its click acts.
        for (NoteButton held : {NoteButton::Modify, NoteButton::Save, NoteButton::Delete}) {
            for (NoteButton b : {NoteButton::Modify, NoteButton::Save, NoteButton::Delete}) {
                const QString want =
                    b == held && s.acts(b) ? NotesBrowserState::buttonPicture(b, 2) : s.picture(b);
                EXPECT_EQ(s.pictureWhileHeld(b, held), want);
            }
        }
    }
    // The loop takes its expected value from acts() and picture() themselves. These literal names
    // tie the result down: while viewing, a held Save stays at 3, but Modify and Delete go to 2.
    NotesBrowserState viewing;
    viewing.selectedKey = QStringLiteral("NOTES1##2");
    EXPECT_EQ(viewing.pictureWhileHeld(NoteButton::Modify, NoteButton::Modify),
              QStringLiteral("res\\笔记修改2.bmp"));
    EXPECT_EQ(viewing.pictureWhileHeld(NoteButton::Save, NoteButton::Save),
              QStringLiteral("res\\笔记保存3.bmp"));
    EXPECT_EQ(viewing.pictureWhileHeld(NoteButton::Delete, NoteButton::Delete),
              QStringLiteral("res\\笔记删除2.bmp"));
    EXPECT_EQ(viewing.goToPicture(), QStringLiteral("res\\img\\cxzt003.bmp"));
    // The go-to picture follows its own flag: a note is selected here, yet it is 003 until
    // goToEnabled is set.
    viewing.goToEnabled = true;
    EXPECT_EQ(viewing.goToPicture(), QStringLiteral("res\\img\\cxzt001.bmp"));
}

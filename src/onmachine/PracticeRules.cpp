/*
 * Works out what the practice window shows for notes from one fact, whether the note field holds a
 * study note, and keeps no state, so a menu state built earlier does not follow a later change of
 * the field.
 */
#include "onmachine/PracticeRules.h"

#include "media/StudyNote.h"

namespace onmachine {

NotesMenuState notesMenuFor(const std::optional<QString>& noteField)
{
    NotesMenuState state;
    state.noteExists = media::holdsStudyNote(noteField);
    state.addPicture = notesAddPicture(state.noteExists, false);
    state.modifyAndViewVisible = state.noteExists;
    return state;
}

QString notesAddPicture(bool noteExists, bool highlighted)
{
    if (noteExists)
        return highlighted ? QStringLiteral("res\\NotesModify-2.bmp") : QStringLiteral("res\\NotesModify-1.bmp");
    return highlighted ? QStringLiteral("res\\NotesAdd-2.bmp") : QStringLiteral("res\\NotesAdd-1.bmp");
}

QString proposedNoteName(int setShown, int questionShown)
{
    // The result ends in a space, which a comparison with a trimmed name would miss.
    return QStringLiteral("第") + QString::number(setShown) + QStringLiteral(" 套 ") + QStringLiteral("第")
           + QString::number(questionShown) + QStringLiteral(" 题 ");
}

QString movieRefusalText()
{
    return QStringLiteral("考试系统只提供前30套视频，其他解题方法可参考以上视频！");
}

}  // namespace onmachine

/*
 * Checks the rules of the practice window that need no window: the notes menu for a stored note,
 * the name proposed for a new note and the sets that offer a solution movie.
 */
#include "onmachine/PracticeRules.h"

#include <gtest/gtest.h>

using namespace onmachine;

TEST(PracticeRules, NotesMenuByFieldValue)
{
    const struct {
        const char* name;
        std::optional<QString> field;
        bool exists;
        const char* addPicture;
    } rows[] = {
        {"Null", std::nullopt, false, "res\\NotesAdd-1.bmp"},
        {"empty", QString(), false, "res\\NotesAdd-1.bmp"},
        {"blanks", QStringLiteral("  "), true, "res\\NotesModify-1.bmp"},
        {"a note", QStringLiteral("1@@%%n##%%t&&%%b"), true, "res\\NotesModify-1.bmp"},
    };
    // NULL and the empty string both mean no note, but two blanks count as one: the field is not
    // trimmed.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const auto s = notesMenuFor(r.field);
        EXPECT_EQ(s.noteExists, r.exists);
        EXPECT_EQ(s.modifyAndViewVisible, r.exists);
        EXPECT_EQ(s.addPicture, QString::fromLatin1(r.addPicture));
    }
}

TEST(PracticeRules, ProposedNoteName)
{
    // The trailing blank is part of the proposed name.
    EXPECT_EQ(proposedNoteName(5, 1), QStringLiteral("第5 套 第1 题 "));
    EXPECT_EQ(proposedNoteName(17, 2), QStringLiteral("第17 套 第2 题 "));
}

TEST(PracticeRules, MoviesForTheFirstThirtySets)
{
    EXPECT_TRUE(solutionMovieOffered(1));
    // 30 is the last set with a movie.
    EXPECT_TRUE(solutionMovieOffered(30));
    EXPECT_FALSE(solutionMovieOffered(31));
}

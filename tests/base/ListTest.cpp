/*
 * Tests TList, a list of untyped pointers, and TStringList, a list of strings, through their
 * public calls. The TList tests check which positions Insert, Delete, indexing and InsertRoom
 * accept. A refused position must throw EListError and leave the list as it was, and order must
 * hold while the list grows. The TStringList tests check splitting and joining text, Assign,
 * equality and moves, and that a copy and its source stay apart under every change.
 */
#include <gtest/gtest.h>

#include "TList.h"
#include "TStringList.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Only the addresses of these three ints are stored and compared; their values are never read.
int items[3];

TEST(TList, InsertDeleteAndIndexErrorsLeaveTheListUnchanged)
{
    TList list;
    EXPECT_EQ(list.Add(&items[0]), 0);
    EXPECT_EQ(list.Add(&items[2]), 1);
    list.Insert(1, &items[1]);
    // Inserting at Count appends. In items indexes, [0, 2] became [0, 1, 2] and is now [0, 1, 2,
    // 0].
    list.Insert(3, &items[0]);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list[1], &items[1]);
    EXPECT_EQ(list[3], &items[0]);

    // Deleting shifts the rest down, leaving [1, 2, 0] with Count 3.
    list.Delete(0);
    EXPECT_EQ(list[0], &items[1]);

    // With Count 3, Get and Delete take 0 to 2 and Insert takes 0 to 3, so each call here is
    // refused; the Count check after shows none of them changed the list.
    EXPECT_THROW(list.Get(3), EListError);
    EXPECT_THROW(list.Get(-1), EListError);
    EXPECT_THROW(list.Insert(5, nullptr), EListError);
    EXPECT_THROW(list.Delete(3), EListError);
    EXPECT_EQ(list.Count(), 3);
    try {
        list.Get(7);
        FAIL();
    } catch (const EListError& error) {
        EXPECT_STREQ(error.what(), "List index (7) out of bounds");
    }
}

// Room opened in the middle, at the start and at the end takes its place
// among the entries, which keep their order around it.
TEST(TList, RoomOpenedForItemsSitsBetweenTheEntriesAroundIt)
{
    TList list;
    list.Add(&items[0]);
    list.Add(&items[2]);
    // InsertRoom returns the slots it opened for the caller to fill. In items indexes, [0, 2] gets
    // two slots at 1, giving [0, 1, 1, 2]; one slot at 0 gives [2, 0, 1, 1, 2]; one at Count 5
    // appends, giving six entries.
    void** room = list.InsertRoom(1, 2);
    room[0] = &items[1];
    room[1] = &items[1];
    list.InsertRoom(0, 1)[0] = &items[2];
    list.InsertRoom(5, 1)[0] = &items[0];
    EXPECT_EQ(std::vector<void*>(list.begin(), list.end()),
              (std::vector<void*>{&items[2], &items[0], &items[1], &items[1], &items[2], &items[0]}));

    // With Count 6, an index of 7 or -1 or a negative number of slots is refused, while zero slots
    // at Count is allowed and adds nothing.
    EXPECT_THROW(list.InsertRoom(7, 1), EListError);
    EXPECT_THROW(list.InsertRoom(-1, 1), EListError);
    EXPECT_THROW(list.InsertRoom(0, -1), EListError);
    list.InsertRoom(6, 0);
    EXPECT_EQ(list.Count(), 6);
}

TEST(TList, GrowsPastManyItems)
{
    TList list;
    for (int i = 0; i < 1000; ++i)
        list.Add(&items[i % 3]);
    EXPECT_EQ(list.Count(), 1000);
    // 999 % 3 is 0, so the last entry is items[0].
    EXPECT_EQ(list[999], &items[0]);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(TStringList, TextJoinsWithLineBreaksAndSplitsAtEveryKindOfBreak)
{
    TStringList list;
    list.SetText("one\r\ntwo\nthree\rfour\r\n");
    // The trailing break ends the last line rather than starting an empty fifth one, and Text puts
    // a line feed after every line, the last included.
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list[2], "three");
    EXPECT_EQ(list.Text(), "one\ntwo\nthree\nfour\n");

    // A break right after a break does make an empty line, so this gives three.
    list.SetText("a\n\nb");
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list[1], "");
}

TEST(TStringList, AssignCopiesAndKeepsNoLinkToTheSource)
{
    TStringList source;
    source.Add("x");
    TStringList copy;
    copy.Add("old");
    // Assign replaces what the target held, so "old" is gone.
    copy.Assign(source);
    source.Put(0, "changed");
    EXPECT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy[0], "x");
    EXPECT_THROW(copy.Delete(1), EListError);
}

// Copies share their strings until one changes: every change, made to either
// side of a copy, reaches that side alone.
TEST(TStringList, EveryChangeToACopyOrItsSourceLeavesTheOtherAsItWas)
{
    // Each change runs once on the source and once on the copy, twelve cases in all, and every one
    // must leave the two sides different.
    const std::vector<std::pair<const char*, std::function<void(TStringList&)>>> changes = {
        {"Put", [](TStringList& list) { list.Put(1, "changed"); }},
        {"Add", [](TStringList& list) { list.Add("added"); }},
        {"Insert", [](TStringList& list) { list.Insert(0, "inserted"); }},
        {"Delete", [](TStringList& list) { list.Delete(0); }},
        {"Clear", [](TStringList& list) { list.Clear(); }},
        {"SetText", [](TStringList& list) { list.SetText("new\ntext"); }},
    };
    TStringList original;
    original.SetText("one\ntwo\nthree");
    for (const auto& [name, change] : changes) {
        for (const bool changeTheCopy : {false, true}) {
            SCOPED_TRACE(std::string(name) + (changeTheCopy ? " on the copy" : " on the source"));
            // A fresh copy of original for each case, so no case sees another's change.
            TStringList source = original;
            TStringList copy;
            copy.Assign(source);
            ASSERT_EQ(copy, source);
            change(changeTheCopy ? copy : source);
            const TStringList& untouched = changeTheCopy ? source : copy;
            EXPECT_EQ(untouched.Text(), "one\ntwo\nthree\n");
            EXPECT_NE(copy, source);
        }
    }
    EXPECT_EQ(original.Text(), "one\ntwo\nthree\n");
}

TEST(TStringList, ListsOfEqualStringsAreEqualWhereverTheyAreKept)
{
    TStringList built;
    built.Add("a");
    built.Add("b");
    TStringList split;
    split.SetText("a\nb");
    // Equality compares the strings held, however the list was filled.
    EXPECT_EQ(built, split);
    split.Put(1, "c");
    EXPECT_NE(built, split);

    // A list moved from is empty and usable.
    const TStringList moved = std::move(split);
    // The moved list holds "a" and "c".
    EXPECT_EQ(moved.Count(), 2);
    EXPECT_EQ(split, TStringList());
    EXPECT_EQ(split.Add("again"), 0);
}

} // namespace

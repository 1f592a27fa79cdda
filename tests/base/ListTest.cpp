#include <gtest/gtest.h>

#include "TList.h"
#include "TStringList.h"

namespace {

int items[3];

TEST(TList, InsertDeleteAndIndexErrorsLeaveTheListUnchanged)
{
    TList list;
    EXPECT_EQ(list.Add(&items[0]), 0);
    EXPECT_EQ(list.Add(&items[2]), 1);
    list.Insert(1, &items[1]);
    list.Insert(3, &items[0]);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list[1], &items[1]);
    EXPECT_EQ(list[3], &items[0]);

    list.Delete(0);
    EXPECT_EQ(list[0], &items[1]);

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

TEST(TList, GrowsPastManyItems)
{
    TList list;
    for (int i = 0; i < 1000; ++i)
        list.Add(&items[i % 3]);
    EXPECT_EQ(list.Count(), 1000);
    EXPECT_EQ(list[999], &items[0]);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(TStringList, TextJoinsWithLineBreaksAndSplitsAtEveryKindOfBreak)
{
    TStringList list;
    list.SetText("one\r\ntwo\nthree\rfour\r\n");
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list[2], "three");
    EXPECT_EQ(list.Text(), "one\ntwo\nthree\nfour\n");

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
    copy.Assign(source);
    source.Put(0, "changed");
    EXPECT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy[0], "x");
    EXPECT_THROW(copy.Delete(1), EListError);
}

} // namespace

#include <gtest/gtest.h>

#include <memory>

#include "PluginTestSupport.h"
#include "vtext.h"

// A plug-in of the old entry point makes token objects, which are destroyed
// through its code: it must stay loaded while any of them is alive, and must
// be unloaded once the process has moved on and its last token is gone.
// ("txtv1.dll" and "onlyparse.dll" are such plug-ins; packed spans need no
// plug-in code, see TokenStorageTest.) Run under AddressSanitizer, a token
// destroyed through an unloaded library is a crash.

namespace {

TEST(PluginUnload, APluginStaysLoadedUntilItsLastTokenIsGone)
{
    const std::string a = TestPlugin("txtv1.dll");
    const std::string b = TestPlugin("onlyparse.dll");
    auto text = std::make_unique<TVText>();
    text->LoadParserDLL(a);
    for (const char* line : {"first line", "second line", "third line"})
        text->Add(0, line);

    text->LoadParserDLL(b);
    EXPECT_TRUE(IsLoaded(a)) << "lines still hold tokens of A";
    text->Add(0, "int b = 0;");

    text->SetLine(0, 0, "replaced by B");
    text->DeleteLine(0, 1);
    EXPECT_TRUE(IsLoaded(a)) << "one line of A is left";
    text->SetLine(0, 1, "the last line of A replaced");
    EXPECT_FALSE(IsLoaded(a)) << "A's last token is gone";
    EXPECT_TRUE(IsLoaded(b));

    text.reset();
    EXPECT_FALSE(IsLoaded(b));
}

TEST(PluginUnload, TokensOutliveTheProcessParserAcrossStores)
{
    const std::string a = TestPlugin("txtv1.dll");
    const std::string b = TestPlugin("onlyparse.dll");
    auto first = std::make_unique<TVText>();
    first->LoadParserDLL(a);
    first->Add(0, "made by A");

    auto second = std::make_unique<TVText>();
    second->LoadParserDLL(b);
    second->Add(0, "made by B");
    EXPECT_TRUE(IsLoaded(a));

    first.reset();  // frees A's tokens, then unloads the process's parser, B
    EXPECT_FALSE(IsLoaded(a));
    EXPECT_EQ(TVText::ParserHandle(), nullptr);
    EXPECT_TRUE(IsLoaded(b)) << "the second store's line still holds B's tokens";
    second->Add(0, "no parser now");
    EXPECT_EQ(second->LineToken(0, 1)->Count(), 0);

    second->DeleteLine(0, 0);
    EXPECT_FALSE(IsLoaded(b));
}

TEST(PluginUnload, LinesWithoutTokensDoNotKeepAPluginLoaded)
{
    const std::string a = TestPlugin("txtv1.dll");
    TVText text;
    text.LoadParserDLL(a);
    text.Add(0, "");
    text.LoadParserDLL("");
    EXPECT_FALSE(IsLoaded(a));
}

TEST(PluginUnload, ReloadingTheSameLibraryKeepsOldTokensValid)
{
    const std::string a = TestPlugin("txtv1.dll");
    auto text = std::make_unique<TVText>();
    text->LoadParserDLL(a);
    text->Add(0, "old tokens");
    text->LoadParserDLL(a);
    text->Add(0, "new tokens");
    text->DeleteLine(0, 0);
    EXPECT_TRUE(IsLoaded(a));
    text.reset();
    EXPECT_FALSE(IsLoaded(a));
}

} // namespace

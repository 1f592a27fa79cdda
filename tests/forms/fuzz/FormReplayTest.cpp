/*
 * Replays descriptions through LoadFormDescription, the same target the fuzzer uses: the project's
 * real forms and every file in the committed corpus. Each outcome must break no rule, so Problem
 * must be empty. It must also match its expectation: it loads, or its refusal holds a given part
 * of the message. Classes are registered once per suite, before any load.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "FormFuzzTarget.h"

// The fuzz target over the committed corpus and the real descriptions, the
// way CI keeps what the fuzzer found. The first line of each corpus file says
// what must become of it:
//   // loads
//   // refused: <part of the message>
namespace {

// Either Loads is true, or Refusal holds text the refusal message must contain.
struct TExpectation {
    bool Loads = false;
    std::string Refusal; // part of the message
};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // EXPECT rather than ASSERT: an unreadable file fails the test, yet its empty bytes are still
    // replayed.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void ExpectOutcome(const QString& path, const QByteArray& bytes, const TExpectation& expected)
{
    SCOPED_TRACE(path.toStdString());
    const TFormLoad load = LoadFormDescription(bytes);
    // Checked for every input, whether it loads or is refused.
    EXPECT_EQ(load.Problem, "");
    if (expected.Loads)
        EXPECT_EQ(load.Refusal, "") << "the description should load";
    else
        EXPECT_NE(load.Refusal.find(expected.Refusal), std::string::npos)
            << "refused with \"" << load.Refusal << "\", expected a message holding \"" << expected.Refusal << "\"";
}

class FormReplay : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterFormFuzzClasses(); }
};

TEST_F(FormReplay, TheRealDescriptionsLoad)
{
    const struct {
        const char* Path;
        TExpectation Expected;
    } descriptions[] = {
        {QUILL_SOURCE_DIR "/project1/unit1.form", {true, ""}},
        {QUILL_SOURCE_DIR "/tests/forms/data/TestForm.form", {true, ""}},
        {QUILL_SOURCE_DIR "/tests/propgrid/data/GridTestForm.form", {true, ""}},
        {QUILL_SOURCE_DIR "/tests/forms/data/BrokenForm.form", {false, "fuzzed.form:1: the description is of class 'TBrokenForm'"}},
    };
    for (const auto& description : descriptions) {
        const QString path = QString::fromUtf8(description.Path);
        ExpectOutcome(path, ReadAll(path), description.Expected);
    }
}

TEST_F(FormReplay, EveryCorpusInputEndsAsItsFirstLineSays)
{
    const QDir corpus(QStringLiteral(QUILL_FORM_CORPUS_DIR));
    const QStringList names = corpus.entryList(QDir::Files, QDir::Name);
    // An empty or missing corpus folder fails instead of passing with nothing checked.
    ASSERT_FALSE(names.isEmpty()) << "no corpus in " << QUILL_FORM_CORPUS_DIR;
    for (const QString& name : names) {
        const QString path = corpus.filePath(name);
        const QByteArray bytes = ReadAll(path);
        // With no newline indexOf gives -1, and left then returns the whole file as its first
        // line.
        const QByteArray firstLine = bytes.left(bytes.indexOf('\n'));
        TExpectation expected;
        if (firstLine == "// loads")
            expected.Loads = true;
        else if (firstLine.startsWith("// refused: "))
            expected.Refusal = firstLine.mid(12).toStdString();
        else {
            ADD_FAILURE() << name.toStdString() << " says neither \"// loads\" nor \"// refused: ...\" in its first line";
            // Skips the unmarked file so the rest of the corpus is still replayed.
            continue;
        }
        ExpectOutcome(path, bytes, expected);
    }
}

} // namespace

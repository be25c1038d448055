// The viewer's script driver: words, argument checks and error reporting.
#include <gtest/gtest.h>

#include <sstream>

#include "host/core/host.h"
#include "host/viewer/script.h"

using namespace viewer_app;

namespace {

// Runs under the name t.ardv, which begins every error line.
ScriptResult run(const std::string& script) { return run_script_text(script, "t.ardv"); }

TEST(Script, SplitsWordsWithQuotesAndComments) {
    // Runs of spaces separate words, a quoted phrase is one word, and '#' starts a comment that is
    // dropped.
    EXPECT_EQ(split_words("  ui frm_find  cmb_text type \"two words\" # note"),
              (std::vector<std::string>{"ui", "frm_find", "cmb_text", "type", "two words"}));
    // A '#' inside quotes is kept, and "" gives an empty word.
    EXPECT_EQ(split_words("say \"a#b\" \"\""), (std::vector<std::string>{"say", "a#b", ""}));
    // An unclosed quote is an error.
    EXPECT_THROW(split_words("say \"open"), ScriptError);
}

TEST(Script, ParsesNumbersStrictly) {
    EXPECT_EQ(parse_integer("-12", "n"), -12);
    // Rejects an empty string, trailing characters, a leading plus, non-digits and a value too
    // large.
    for (const char* bad : {"", "12x", "+3", "x", "99999999999999999999"})
        EXPECT_THROW(parse_integer(bad, "n"), ScriptError) << bad;
    EXPECT_EQ(parse_integer("-7", "n", -7, 7), -7);
    // Bounds are inclusive: -7 passes, while 8 and -8 fail.
    for (const char* out : {"8", "-8", "4294967296"}) EXPECT_THROW(parse_integer(out, "n", -7, 7), ScriptError) << out;
    // Object ids are unsigned 64-bit: the largest value passes, one more and a minus sign do not.
    EXPECT_EQ(parse_object_id("18446744073709551615"), 18446744073709551615ull);
    for (const char* bad : {"-1", "1e3", "18446744073709551616", ""})
        EXPECT_THROW(parse_object_id(bad), ScriptError) << bad;
}

TEST(Script, ReportsTheFailingLineAndStops) {
    host::Host::instance().reset();
    const ScriptResult r = run("# first\n\nlog\nfrobnicate 1\nlog\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "t.ardv:4: error: unknown command 'frobnicate' (try 'help')\n");

    const ScriptResult bad = run("click x\n");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("t.ardv:1: error: bad button number 'x'"), std::string::npos);

    const ScriptResult none = run("click 1\n");
    // With an empty ribbon, the error states the button count as well.
    EXPECT_NE(none.err.find("no ribbon button 1 (the ribbon has 0)"), std::string::npos);
}

TEST(Script, SelectFiresTheSelectionAndChecksIds) {
    host::Host::instance().reset();
    auto m = std::make_unique<host::Model>();
    m->add_object(10);
    m->add_object(11);
    host::Host::instance().set_model(std::move(m));
    // Selecting prints how many objects were selected.
    EXPECT_EQ(run("select 10 11\n").out, "selected 2\n");
    EXPECT_TRUE(host::Host::instance().model().find(11)->selected);
    EXPECT_EQ(run("select none\n").out, "selected 0\n");
    EXPECT_FALSE(host::Host::instance().model().find(11)->selected);
    // An id the model lacks is reported as an error.
    EXPECT_NE(run("select 12\n").err.find("no object 12"), std::string::npos);
}

} // namespace

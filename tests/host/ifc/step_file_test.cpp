#include <gtest/gtest.h>

#include <random>
#include <string>

#include "host/ifc/ifc_loader.h"
#include "host/ifc/step_file.h"
#include "host/ifc/step_lexer.h"
#include "host/ifc/step_record.h"
#include "tests/host/ifc/ifc_test_support.h"
#include "tools/ifcgen/ifc_generator.h"

namespace {

using host::ifc::StepFile;
using host::ifc::StepInstance;
using host::ifc::StepRecord;
using host::ifc::StepValue;
using Kind = StepValue::Kind;

std::string wrap(const std::string& data) {
    return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nFILE_NAME('a.ifc','',(''),(''),'','','');\n"
           "FILE_SCHEMA(('IFC4'));\nENDSEC;\nDATA;\n" + data + "ENDSEC;\nEND-ISO-10303-21;\n";
}

TEST(host_ifc_StepFile, IndexesInstancesOfEveryForm) {
    const std::string text =
        "ISO-10303-21;\n/* a comment */HEADER;FILE_NAME('n\\X2\\00E4\\X0\\me',$);\n"
        "FILE_SCHEMA (( 'IFC2X3' ));\nENDSEC;\n"
        "DATA;\n#10= IFCA(1,-2.5,2100.,1.E-05,'s''t',.T.,$,*,#11,\"0FF\",(1,(2,3)),IFCLABEL('x'));\n"
        "#11 =\n  IFCB(\n /* inside */ (),\n ());\nENDSEC;\n"
        "DATA;\n#3=(IFCC(1)IFCD('a'));\n#12=ifca();\nENDSEC;\nEND-ISO-10303-21;\ntrailing words are ignored";
    StepFile file;
    std::string error;
    ASSERT_TRUE(file.parse(text, error)) << error;
    ASSERT_EQ(file.instances().size(), 4u);
    EXPECT_EQ(file.file_schema(), std::vector<std::string>{"IFC2X3"});
    EXPECT_EQ(file.file_name(), "n\xC3\xA4me");
    EXPECT_EQ(file.type_name(file.find(10)->type), "IFCA");
    EXPECT_EQ(file.find(12)->type, file.find(10)->type);  // lower-case spelling, same entity
    EXPECT_EQ(file.find(3)->type, StepFile::kComplexType);
    EXPECT_EQ(file.find(4), nullptr);

    StepRecord rec;
    ASSERT_TRUE(rec.read(file.text(), file.find(10)->offset));
    ASSERT_EQ(rec.size(), 12u);
    EXPECT_EQ(rec[0].kind, Kind::Integer);
    EXPECT_EQ(rec[1].number, -2.5);
    EXPECT_EQ(rec[2].number, 2100.0);
    EXPECT_EQ(rec[3].number, 1e-5);
    EXPECT_EQ(rec[4].kind, Kind::String);
    EXPECT_EQ(rec[4].text, "s''t");
    EXPECT_EQ(rec[5].kind, Kind::Enum);
    EXPECT_EQ(rec[5].text, "T");
    EXPECT_EQ(rec[6].kind, Kind::Null);
    EXPECT_EQ(rec[7].kind, Kind::Derived);
    EXPECT_EQ(rec[8].ref, 11u);
    EXPECT_EQ(rec[9].kind, Kind::Binary);
    const StepValue& nested = rec[10];
    ASSERT_EQ(nested.kind, Kind::List);
    ASSERT_EQ(nested.count, 2u);
    EXPECT_EQ(rec.child(rec.child(nested, 1), 1).number, 3.0);
    const StepValue& typed = rec[11];
    EXPECT_EQ(typed.kind, Kind::Typed);
    EXPECT_EQ(typed.text, "IFCLABEL");
    EXPECT_EQ(rec.child(typed, 0).text, "x");
    EXPECT_EQ(rec[12].kind, Kind::Null);  // past the end

    ASSERT_TRUE(rec.read(file.text(), file.find(11)->offset));
    EXPECT_EQ(rec.size(), 2u);
    EXPECT_EQ(rec[0].count, 0u);
}

// A parameter written back from what the record holds.
std::string written(const StepRecord& rec, const StepValue& v) {
    switch (v.kind) {
        case Kind::Ref: return "#" + std::to_string(v.ref);
        case Kind::String: return "'" + std::string(v.text) + "'";
        case Kind::Integer: return std::string(v.text);
        case Kind::Typed: return std::string(v.text) + "(" + written(rec, rec.child(v, 0)) + ")";
        case Kind::List: {
            std::string out = "(";
            for (size_t i = 0; i < v.count; ++i) out += (i ? "," : "") + written(rec, rec.child(v, i));
            return out + ")";
        }
        default: return "?";
    }
}

// How many references of a parameter the record holds as ids.
size_t held_as_ids(const StepRecord& rec, const StepValue& v) {
    size_t ids = rec.refs(v).size();
    if (!v.refs)
        for (size_t i = 0; i < v.count; ++i) ids += held_as_ids(rec, rec.child(v, i));
    return ids;
}

// Lists of references are held as ids while they hold nothing else; a list that goes on with
// other values, lists or typed values reads the same.
TEST(host_ifc_StepFile, ListsOfReferencesReadAsTheyStand) {
    const struct { const char* params; size_t ids; } cases[] = {
        {"#1,(#2,#3,#4)", 3}, {"(#1,#2,'x',#3)", 0}, {"(#1,(#2,#3),#4),5", 2}, {"((#1,#2),(#3),())", 3},
        {"(#1,IFCX(#2),#3)", 0}, {"IFCX((#1,#2)),(1,#2)", 2}, {"((#1),((#2,#3),#4))", 3},
    };
    StepRecord rec;
    for (const auto& c : cases) {
        const std::string text = "(" + std::string(c.params) + ")";
        ASSERT_TRUE(rec.read(text, 0)) << text;
        std::string out;
        size_t ids = 0;
        for (size_t i = 0; i < rec.size(); ++i) {
            out += (i ? "," : "") + written(rec, rec[i]);
            ids += held_as_ids(rec, rec[i]);
        }
        EXPECT_EQ(out, c.params);
        EXPECT_EQ(ids, c.ids) << c.params;
    }
}

TEST(host_ifc_StepFile, FindsInstancesWhateverTheirOrder) {
    for (const char* data : {"#5=A();#3=B();#7=C();", "#5=A();#3=B();#90000000000=C();", "#1=A();#2=B();#3=C();"}) {
        StepFile file;
        std::string error;
        ASSERT_TRUE(file.parse(wrap(data), error)) << error;
        for (const StepInstance& inst : file.instances()) EXPECT_EQ(file.find(inst.id), &inst) << data;
        EXPECT_EQ(file.find(4), nullptr);
        EXPECT_EQ(file.find(90000000001), nullptr);
    }
}

struct BadCase {
    std::string text;
    std::string message;  // expected in the error, with line and column
};

TEST(host_ifc_StepFile, MalformedFilesFailWithLineAndColumn) {
    const std::string head = "ISO-10303-21;\nHEADER;\nFILE_SCHEMA(('IFC4'));\nENDSEC;\nDATA;\n";  // DATA on line 5
    const BadCase cases[] = {
        {"hello", "line 1, column 1: not a STEP file"},
        {head + "#1=IFCA(1)\n#2=IFCB();\nENDSEC;\nEND-ISO-10303-21;", "line 7, column 1: expected ';' after an instance"},
        {head + "#1=IFCA('open);\nENDSEC;\nEND-ISO-10303-21;", "line 6, column 9: string is never closed"},
        {head + "#1=IFCA(1);\n/* open\nENDSEC;", "line 7, column 1: comment is never closed"},
        {head + "#1=IFCA(1,,2);\n", "line 6, column 11: expected a parameter value"},
        {head + "#1=IFCA(1 2);\n", "line 6, column 11: expected ',' or ')'"},
        {head + "#1=IFCA(.T);\n", "line 6, column 9: malformed enumeration"},
        {head + "#1=IFCA(1);\n#2=IFCB(", "unexpected end of file"},
        {head + "#1=IFCA(1);\n", "line 7, column 1: unexpected end of file: ENDSEC; is missing"},
        {head + "#1=IFCA(1);\nENDSEC;\n", "END-ISO-10303-21; is missing"},
        {head + "#1=IFCA(1);\n#1=IFCB(2);\nENDSEC;\nEND-ISO-10303-21;", "line 7, column 8: instance #1 is defined twice"},
        {head + "#1=IFCA(" + std::string(100, '(') + std::string(100, ')') + ");\nENDSEC;\nEND-ISO-10303-21;",
         "nested too deep"},
        {head + "#1=IFCA(#);\n", "expected an instance number"},
        {head + "#123456789012345678901=IFCA();\n", "instance number is too large"},
        {head + "#1=(IFCA(1)2);\n", "expected an entity name in a complex instance"},
        {"ISO-10303-21;\nHEADER;\nENDSEC;\nEND-ISO-10303-21;", "the file has no DATA section"},
    };
    for (const BadCase& c : cases) {
        StepFile file;
        std::string error;
        EXPECT_FALSE(file.parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error << "\nwanted: " << c.message;
        EXPECT_TRUE(file.instances().empty());
    }
}

// The quick check of a parameter list accepts exactly what the full reading accepts (or leaves
// the judgement to it), and stops at the same place; reading values, it gives a sink what the
// full reading gives it.
TEST(host_ifc_StepFile, QuickCheckAgreesWithTheFullReading) {
    struct NullSink {
        void begin_list() {}
        void end_list() {}
        void begin_typed(std::string_view) {}
        void end_typed() {}
        void scalar(const StepValue&) {}
    };
    // Writes down what it is given, its values read in place as a record's are.
    struct Recorder {
        std::string out;
        StepValue room;
        void begin_list() { out += '('; }
        void end_list() { out += ')'; }
        void begin_typed(std::string_view name) { out += std::string(name) + '{'; }
        void end_typed() { out += '}'; }
        StepValue& value_room() { return room = StepValue(); }
        void reference(uint64_t id) {
            value_room().kind = Kind::Ref;
            room.ref = id;
            scalar_read();
        }
        void scalar_read() {
            out += std::to_string(static_cast<int>(room.kind)) + ':' + std::string(room.text) + ':' + std::to_string(room.ref) + ',';
        }
    };
    const std::vector<std::string> seeds = {
        "('g',#5,$,*,.T.,(1,2.5,-3.E-05,+4),IFCLABEL('a''b'),\"0FF\",(),IFCX(),!USER(1));",
        "(#1,(#2,(#3,(#4))),'x',1.,.NOTDEFINED.,IFCPROPERTYSETDEFINITIONSET((#5,#6)));",
        "(  1 ,\n 2\t, 'q' );", "(1E5,2e-3,1.5E+2,12345678901234567890);",
        "('\\S\\'a\\S\\\\','x\\X2\\00E4\\X0\\\\S\\'''',#1,'\\PB\\\\S\\'');",
    };
    std::mt19937 rng(7);
    const char noise[] = "(),'#$*.!\"/ E-+09AZaz_\n\\S";
    size_t accepted = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text = seeds[static_cast<size_t>(round) % seeds.size()];
        for (int e = 0, n = 1 + round % 3; e < n && text.size() > 1; ++e) {
            const size_t at = 1 + rng() % (text.size() - 1);
            if (rng() % 2) text[at] = noise[rng() % (sizeof noise - 1)];
            else text.erase(at, 1);
        }
        host::ifc::StepLexer quick(text, 0), full(text, 0), quick_read(text, 0), full_read(text, 0);
        NullSink sink;
        const bool quick_ok = quick.quick_list();
        const bool full_ok = host::ifc::step_parse_list(full, sink, 1);
        Recorder quick_values, full_values;
        ASSERT_EQ(quick_read.quick_list(quick_values), quick_ok) << text;
        ASSERT_EQ(host::ifc::step_parse_list(full_read, full_values, 1), full_ok) << text;
        if (quick_ok) {
            ASSERT_TRUE(full_ok) << text;
            ASSERT_EQ(quick.offset(), full.offset()) << text;
            ASSERT_EQ(quick_read.offset(), full.offset()) << text;
            ASSERT_EQ(quick_values.out, full_values.out) << text;
            ++accepted;
        } else {
            ASSERT_EQ(quick.offset(), 0u) << text;  // nothing taken
            ASSERT_EQ(quick_read.offset(), 0u) << text;
        }
    }
    for (const std::string& seed : seeds) {
        host::ifc::StepLexer lx(seed, 0);
        EXPECT_TRUE(lx.quick_list()) << seed;
        EXPECT_EQ(lx.offset(), seed.size() - 1) << seed;
    }
    EXPECT_GT(accepted, 1000u);
    const std::string deep = std::string(64, '(') + std::string(64, ')');
    host::ifc::StepLexer at_limit(deep, 0);
    EXPECT_TRUE(at_limit.quick_list());
    const std::string deeper = "(" + deep + ")";
    host::ifc::StepLexer beyond(deeper, 0);
    EXPECT_FALSE(beyond.quick_list());
}

// Digit runs end at the first other byte, whatever the run's length and place and whatever
// follows it (bytes next to the digits, bytes that carry when added to, the end of the text).
TEST(host_ifc_StepFile, DigitRunsEndWhereTheDigitsEnd) {
    const std::string after = std::string("/:.eE-#,)") + '\0' + '\xFA' + '\xFF' + '\x80';
    for (size_t lead = 0; lead < 8; ++lead)
        for (size_t run = 0; run <= 20; ++run)
            for (size_t k = 0; k <= after.size(); ++k) {  // k == size: the text ends after the run
                std::string text(lead, 'x');
                for (size_t i = 0; i < run; ++i) text += static_cast<char>('0' + (i * 7) % 10);
                if (k < after.size()) text += std::string(1, after[k]) + "99999999";
                const char* begin = text.data() + lead;
                const char* stop = host::ifc::StepLexer::skip_digits(begin, text.data() + text.size());
                ASSERT_EQ(static_cast<size_t>(stop - begin), run) << lead << " " << run << " " << k;
            }
}

// An instance's number reads the same whatever its length and however near the start of the
// text it ends (the bytes before it are never part of it); a start that is not "#number=NAME(",
// with white space only after the '=', is left to the step by step reading, which the file
// then gets right or fails as before.
TEST(host_ifc_StepFile, InstanceNumbersOfEveryLengthAndPlace) {
    for (size_t lead = 0; lead < 10; ++lead)
        for (size_t length = 1; length <= 18; ++length)
            for (const char first : {'0', '9'}) {
                std::string digits(1, first);
                for (size_t i = 1; i < length; ++i) digits += static_cast<char>('0' + (i * 7 + lead) % 10);
                const std::string text = std::string(lead, '7') + "#" + digits + (lead % 2 ? "= \n\tIFCA(1);" : "=IFCA(1);");
                host::ifc::StepLexer lx(text, lead);
                uint64_t id = 0;
                std::string_view name;
                ASSERT_TRUE(lx.quick_instance_head(id, name)) << text;
                EXPECT_EQ(id, std::stoull(digits)) << text;
                EXPECT_EQ(name, "IFCA");
                EXPECT_EQ(lx.peek(), '(');
            }
    for (const char* start : {"#1234567890123456789=IFCA();", "# 1=IFCA();", "#1 =IFCA();", "#1= /**/IFCA();", "#1=IFCA ();",
                              "#1=!IFCA();", "#1=(IFCA());", "#=IFCA();", "#1=IFCA", "#1=", "#1"}) {
        host::ifc::StepLexer lx(start, 0);
        uint64_t id = 0;
        std::string_view name;
        EXPECT_FALSE(lx.quick_instance_head(id, name)) << start;
        EXPECT_EQ(lx.offset(), 0u) << start;
    }
    const struct { const char* data; uint64_t id; } read[] = {
        {"#000000000000000042=IFCA();", 42}, {"#7 =\n IFCA ( );", 7}, {"#8=!USER();", 8}, {"#9=(IFCA()IFCB());", 9},
    };
    for (const auto& c : read) {
        const std::string text = wrap(c.data);  // the file reads it where it lies
        StepFile file;
        std::string error;
        ASSERT_TRUE(file.parse(text, error)) << c.data << ": " << error;
        ASSERT_EQ(file.instances().size(), 1u);
        EXPECT_EQ(file.instances()[0].id, c.id);
        EXPECT_EQ(file.text()[file.instances()[0].offset], '(');
    }
}

// Several threads scan chunks of a large file; whatever the borders meet (strings and comments
// that look like instance lines, errors), the result is that of the one-thread scan.
TEST(host_ifc_StepFile, ChunkedScanGivesTheSameIndexAndErrors) {
    ifcgen::Options options;
    options.rooms_x = 3;
    const std::string path = (ifc_test::temp_dir() / "chunked.ifc").string();
    ifcgen::Stats stats;
    std::string error;
    ASSERT_TRUE(ifcgen::generate_file(options, path, stats, error)) << error;
    const std::string model = ifc_test::read_file(path);
    const size_t middle = model.find("\n#", model.size() / 2) + 1;
    std::string tricky = model;  // a string and a comment holding lines that look like instances
    tricky.insert(middle, "#999990=IFCLABEL('x\n#5=IFCWALL(\n#6=');\n/*\n#7=IFCDOOR();\n*/");
    std::string broken = model;
    broken.insert(middle, "#999991=IFCLABEL(1 2);\n");
    std::string duplicate = model;
    duplicate.insert(model.find("\n#", model.size() * 3 / 4) + 1, "#1=IFCLABEL('again');\n");
    for (const std::string* text : std::initializer_list<const std::string*>{&model, &tricky, &broken, &duplicate}) {
        StepFile one, many;
        std::string one_error, many_error;
        const bool one_ok = one.parse(*text, one_error, {}, SIZE_MAX);
        const bool many_ok = many.parse(*text, many_error, {}, 4096);
        ASSERT_EQ(one_ok, many_ok) << many_error;
        EXPECT_EQ(one_error, many_error);
        ASSERT_EQ(one.instances().size(), many.instances().size());
        for (size_t i = 0; i < one.instances().size(); ++i) {
            ASSERT_EQ(one.instances()[i].id, many.instances()[i].id);
            ASSERT_EQ(one.instances()[i].offset, many.instances()[i].offset);
            ASSERT_EQ(one.type_name(one.instances()[i].type), many.type_name(many.instances()[i].type));
        }
        if (text == &model) {
            EXPECT_GT(many.scan_threads(), 1u);
        }
        if (one_ok) {
            EXPECT_EQ(many.instances().size(), stats.instances + (text == &tricky ? 1 : 0));
            EXPECT_EQ(many.find(stats.instances / 2)->id, stats.instances / 2);
        }
    }
}

// A scan asked to use one thread uses one, however small the chunks.
TEST(host_ifc_StepFile, OneThreadAskedIsOneThread) {
    ifcgen::Options options;
    const std::string path = (ifc_test::temp_dir() / "one_thread.ifc").string();
    ifcgen::Stats stats;
    std::string error;
    ASSERT_TRUE(ifcgen::generate_file(options, path, stats, error)) << error;
    const std::string model = ifc_test::read_file(path);
    for (const size_t threads : {size_t{1}, size_t{2}}) {
        StepFile file;
        ASSERT_TRUE(file.parse(model, error, {}, 4096, threads)) << error;
        EXPECT_EQ(file.scan_threads(), threads);
        EXPECT_EQ(file.instances().size(), stats.instances);
    }
}

// Names with every printable character after \S\ (a quote and a backslash among them) and a NUL,
// in a model whose lines end in LF, CR LF or CR alone, or that stands on one line: each loads
// with the same names, and an error placed after them is reported where it stands.
TEST(host_ifc_StepFile, CodePageLettersAndEveryKindOfLineEnd) {
    std::vector<std::string> lines = {"ISO-10303-21;", "HEADER;", "FILE_SCHEMA(('IFC4'));", "ENDSEC;", "DATA;"};
    for (int c = 0x20; c < 0x7F; ++c)
        lines.push_back("#" + std::to_string(c) + "=IFCWALL('g',$,'<\\S\\" + std::string(1, static_cast<char>(c)) +
                        ">',$,$,$,$,$,$);");
    lines.push_back("#1=IFCWALL('g',$,'nul\\X\\00after',$,$,$,$,$,$);");
    const size_t broken_line = lines.size() + 1;
    lines.push_back("ENDSEC;");
    lines.push_back("END-ISO-10303-21;");
    for (const std::string end : {"\n", "\r\n", "\r", ""}) {
        std::string text;
        for (const std::string& line : lines) text += line + end;
        std::string error;
        host::IfcLoadReport report;
        auto model = host::load_ifc_text(text, error, {}, &report);
        ASSERT_TRUE(model) << error;
        EXPECT_EQ(report.warning_count, 0u);
        for (int c = 0x20; c < 0x7F; ++c)
            EXPECT_EQ(std::u16string(model->find(c)->name), std::u16string(u"<") + static_cast<char16_t>(c + 0x80) + u">")
                << static_cast<char>(c);
        EXPECT_EQ(std::u16string(model->find(1)->name), u"nul\u2400after");

        const size_t at = text.rfind("ENDSEC;");
        text.insert(at, "#2=IFCWALL(1 2);" + end);
        const std::string where = end.empty() ? "line 1, column " + std::to_string(at + 14)
                                              : "line " + std::to_string(broken_line) + ", column 14";
        EXPECT_FALSE(host::load_ifc_text(text, error));
        EXPECT_EQ(error, where + ": expected ',' or ')' in a parameter list");
    }
}

// More different entity names than a file may have: the chunked scan gives the answer of the
// one-thread scan, counted over the whole file (each chunk alone stays below the limit).
TEST(host_ifc_StepFile, EntityNameLimitIsTheSameOnBothPaths) {
    const size_t limit = StepFile::kMaxTypes;
    auto names = [](size_t count, bool lower_too) {  // E0, E1, ... (and e0, e1, ...: other spellings)
        std::string data;
        for (size_t i = 0; i < count; ++i) {
            data += "#" + std::to_string(2 * i + 1) + "=E" + std::to_string(i) + "();\n";
            if (lower_too) data += "#" + std::to_string(2 * i + 2) + "=e" + std::to_string(i) + "();\n";
        }
        return wrap(data);
    };
    const struct { std::string text; bool ok; } cases[] = {
        {names(limit, false), true}, {names(limit + 1, false), false}, {names(limit / 2 + 1, true), false}};
    for (const auto& c : cases) {
        StepFile one, many;
        std::string one_error, many_error;
        EXPECT_EQ(one.parse(c.text, one_error, {}, SIZE_MAX), c.ok) << one_error;
        EXPECT_EQ(many.parse(c.text, many_error, {}, 4096), c.ok) << many_error;
        EXPECT_EQ(many_error, one_error);
        if (!c.ok) {
            EXPECT_NE(one_error.find("too many different entity names"), std::string::npos) << one_error;
            continue;
        }
        EXPECT_GT(many.scan_threads(), 1u);
        ASSERT_EQ(many.instances().size(), limit);
        for (size_t i = 0; i < limit; ++i)
            ASSERT_EQ(many.type_name(many.instances()[i].type), one.type_name(one.instances()[i].type));
    }
}

} // namespace

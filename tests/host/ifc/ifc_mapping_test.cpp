/*
 * Pins down how the loader turns STEP text into objects, property sets, materials and the
 * structure tree, and which warnings and errors it gives. Most tests load a sample or inline text,
 * print objects with host::write_object and compare the whole printout. The expected strings
 * therefore fix both the mapping and the printer's line format; object_head, wall and kWallPset
 * build the lines that repeat. Other tests compare the report's warnings in order, failed loads'
 * messages, schema names, the decoding of texts written alike, and progress.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "host/ifc/ifc_loader.h"
#include "host/ifc/model_text.h"
#include "platform/rtl/unicode_string.h"
#include "tests/host/ifc/ifc_test_support.h"

namespace {

// Prints every object in the model's order, each followed by an empty line, which is the layout of
// kSmallHouse and the wall blocks appended to it.
std::string dump(const host::Model& model) {
    std::ostringstream out;
    for (const host::Object& o : model.objects()) {
        host::write_object(out, model, o);
        out << "\n";
    }
    return out.str();
}

// Every object of the hand-written house: texts with every escape, property types and values,
// materials and the structure tree.
const char* const kSmallHouse = R"(id 30
entity IFCPROJECT
type IfcProject
name Sample Project
description A hand-written test model
visibility 1
active 1
selected 0
geometry 0
tag 0
children 32

id 32
entity IFCSITE
type IfcSite
name Default Site
description (null)
visibility 1
active 1
selected 0
geometry 0
tag 0
children 34

id 34
entity IFCBUILDING
type IfcBuilding
name Building A
description Main building
visibility 1
active 1
selected 0
geometry 0
tag 0
pset Custom_Building
prop Owner = Sample Org (text)
children 36

id 36
entity IFCBUILDINGSTOREY
type IfcBuildingStorey
name Ground Floor
description (null)
visibility 1
active 1
selected 0
geometry 0
tag 0
children 50 51 52 53

)";

// The block every wall of the small house shares: one set, one material and no children, ending in
// an empty line so that wall blocks can be chained. In this raw string the "\n" of Note is a
// backslash and an n, not a line break.
const char* const kWallPset = R"(pset Pset_WallCommon
prop Reference = WT-240 (text)
prop IsExternal = true (boolean)
prop ThermalTransmittance = 0.24 (real)
prop LoadBearing = false (boolean)
prop FireRating = F90 (text)
prop LayerCount = 3 (integer)
prop Width = 240 (real)
prop Note = line one\nline two (text)
material Concrete C30/37
children

)";

// The lines of an object without geometry before its sets, in its first state.
std::string object_head(const char* id, const char* entity, const char* type, const char* name, const char* description) {
    // Ends after the tag line with no empty line, so the caller appends sets, materials and the
    // children line; the geometry 0 line suits only objects without geometry.
    return std::string("id ") + id + "\nentity " + entity + "\ntype " + type + "\nname " + name + "\ndescription " +
           description + "\nvisibility 1\nactive 1\nselected 0\ngeometry 0\ntag 0\n";
}

// All three walls must print the same set and material, so a wall that lost its set or got another
// object's would break the comparison.
std::string wall(const char* id, const char* entity, const char* type, const char* name, const char* description) {
    return object_head(id, entity, type, name, description) + kWallPset;
}

TEST(host_ifc_Mapping, SmallHouseEveryObject) {
    // The sample is optional: without it the test is skipped, not failed.
    if (!ifc_test::has_sample("small_house.ifc")) GTEST_SKIP() << ifc_test::missing_sample("small_house.ifc");
    std::string error;
    auto model = host::load_ifc_file(ifc_test::sample_path("small_house.ifc"), error);
    ASSERT_TRUE(model) << error;
    EXPECT_EQ(model->schema, "IFC2X3");
    // The names carry letters beyond ASCII, and one description carries a backslash ("C:\\temp" is
    // one backslash in this literal), so the comparison covers the decoding of the file's text
    // escapes.
    const std::string expected =
        std::string(kSmallHouse) +
        wall("50", "IFCWALLSTANDARDCASE", "IfcWallStandardCase", "Wall North", "Exterior wall, 240 mm") +
        wall("51", "IFCWALLSTANDARDCASE", "IfcWallStandardCase", "Wall S\u00FCd", "The wall's south side") +
        wall("52", "IFCWALL", "IfcWall", "Wall \u00DCberbau \u20AC", "Path C:\\temp \u00E9t\u00E9") +
        "id 53\nentity IFCDOOR\ntype IfcDoor\nname T\u00FCr 1\ndescription (null)\nvisibility 1\nactive 1\n"
        "selected 0\ngeometry 0\ntag 0\npset Pset_DoorCommon\nprop FireExit = true (boolean)\n"
        "prop HandicapAccessible = false (boolean)\nprop SelfClosing = false (boolean)\n"
        "prop Glazing = None (text)\nprop OverallArea = 1.89 (real)\nchildren\n\n";
    EXPECT_EQ(dump(*model), expected);
    // One property set related to three walls is stored once.
    EXPECT_EQ(model->property_set_count(), 3u);
    // Equal index lists show that the walls point at the very same stored set, not at copies with
    // equal content.
    EXPECT_EQ(model->find(50)->property_sets, model->find(52)->property_sets);
}

// IFC4 forms: set definition lists, type property sets and materials, quantities, enumerations,
// openings, geometry, a dangling reference, unknown and complex instances.
const char* const kIfc4Model = R"(ISO-10303-21;
HEADER;
FILE_DESCRIPTION((''),'2;1');
FILE_NAME('t.ifc','',(''),(''),'','','');
FILE_SCHEMA(('IFC4'));
ENDSEC;
DATA;
#1=IFCPROJECT('g',$,'P',$,$,$,$,$,$);
#2=IFCBUILDINGSTOREY('g',$,'S',$,$,$,$,$,.ELEMENT.,0.);
#3=IFCWALL('g',$,'W',$,$,$,#90,$,$);
#4=IFCOPENINGELEMENT('g',$,$,$,$,$,#90,$,.OPENING.);
#5=IFCCOLUMN('g',$,'C',$,$,$,$,$,$);
#6=IFCDOOR('g',$,'D',$,$,$,$,$,$,$,$,$,$);
#7=IFCFUTUREENTITY('g',$,'ignored');
#8=(IFCNAMEDUNIT(*,.LENGTHUNIT.)IFCSIUNIT());
#10=IFCRELAGGREGATES('g',$,$,$,#1,(#2));
#11=IFCRELCONTAINEDINSPATIALSTRUCTURE('g',$,$,$,(#3,#5,#6,#999),#2);
#12=IFCRELVOIDSELEMENT('g',$,$,$,#3,#4);
#20=IFCPROPERTYSINGLEVALUE('Label',$,IFCLABEL('a'),$);
#21=IFCPROPERTYSINGLEVALUE('Count',$,IFCCOUNTMEASURE(4.),$);
#22=IFCPROPERTYSINGLEVALUE('Empty',$,$,$);
#23=IFCPROPERTYENUMERATEDVALUE('Status',$,(IFCLABEL('New'),IFCLABEL('Old')),$);
#24=IFCPROPERTYSINGLEVALUE('Logical',$,IFCLOGICAL(.T.),$);
#25=IFCPROPERTYSINGLEVALUE('Ratio',$,IFCPOSITIVERATIOMEASURE(0.5),$);
#26=IFCPROPERTYBOUNDEDVALUE('Range',$,IFCREAL(2.),IFCREAL(1.),$,$);
#30=IFCPROPERTYSET('g',$,'A',$,(#20,#21));
#31=IFCPROPERTYSET('g',$,'B',$,(#22,#23,#24,#25,#26));
#32=IFCQUANTITYLENGTH('Length',$,$,4200.,$);
#33=IFCQUANTITYCOUNT('Panels',$,$,3.,$);
#34=IFCELEMENTQUANTITY('g',$,'Q',$,$,(#32,#33,#998));
#35=IFCRELDEFINESBYPROPERTIES('g',$,$,$,(#3),IFCPROPERTYSETDEFINITIONSET((#30,#31)));
#36=IFCRELDEFINESBYPROPERTIES('g',$,$,$,(#3,#6),#34);
#40=IFCPROPERTYSET('g',$,'TypeSet',$,(#20));
#41=IFCPROPERTYSET('g',$,'TypeRelSet',$,(#21));
#42=IFCCOLUMNTYPE('g',$,'CT',$,$,(#40),$,$,$,.COLUMN.);
#43=IFCRELDEFINESBYTYPE('g',$,$,$,(#5),#42);
#44=IFCRELDEFINESBYPROPERTIES('g',$,$,$,(#42),#41);
#45=IFCRELDEFINESBYPROPERTIES('g',$,$,$,(#5),#40);
#50=IFCMATERIAL('Brick',$,$);
#51=IFCMATERIAL('Steel',$,$);
#52=IFCMATERIAL('Oak',$,$);
#53=IFCMATERIALLAYER(#50,240.,$,$,$,$,$);
#54=IFCMATERIALLAYER($,20.,.T.,$,$,$,$);
#55=IFCMATERIALLAYER(#51,10.,$,$,$,$,$);
#56=IFCMATERIALLAYERSET((#53,#54,#55),'LS',$);
#57=IFCMATERIALLAYERSETUSAGE(#56,.AXIS2.,.POSITIVE.,0.,$);
#58=IFCRELASSOCIATESMATERIAL('g',$,$,$,(#3),#57);
#60=IFCMATERIALPROFILE($,$,#51,$,$,$);
#61=IFCMATERIALPROFILESET($,$,(#60),$);
#62=IFCMATERIALPROFILESETUSAGE(#61,$,$);
#63=IFCRELASSOCIATESMATERIAL('g',$,$,$,(#42),#62);
#64=IFCMATERIALCONSTITUENT('Frame',$,#52,$,$);
#65=IFCMATERIALCONSTITUENT('Pane',$,#51,$,$);
#66=IFCMATERIALCONSTITUENTSET('Door',$,(#64,#65));
#67=IFCRELASSOCIATESMATERIAL('g',$,$,$,(#6),#66);
#68=IFCMATERIALLIST((#52,#50));
#69=IFCRELASSOCIATESMATERIAL('g',$,$,$,(#2),#68);
#90=IFCPRODUCTDEFINITIONSHAPE($,$,());
ENDSEC;
END-ISO-10303-21;
)";

TEST(host_ifc_Mapping, Ifc4RelationsTypesAndMaterials) {
    std::string error;
    host::IfcLoadReport report;
    auto model = host::load_ifc_text(kIfc4Model, error, {}, &report);
    ASSERT_TRUE(model) << error;
    std::ostringstream out;
    // Objects are printed in the order 3, 4, 5, 6, 2 with no empty lines between them, as the
    // expected text has them.
    for (object_id id : {3, 4, 5, 6, 2}) {
        const host::Object* o = model->find(id);
        ASSERT_TRUE(o) << id;
        host::write_object(out, *model, *o);
    }
    // Wall #3 gets A and B from the set definition set of #35 and Q from #36. Layer #54 names no
    // material, so the wall shows only Brick and Steel. Opening #4 is its child through #12, and
    // both have geometry from #90. Column #5 shows TypeSet once, though its type lists it and #45
    // relates it again. It also gets TypeRelSet through the type and Steel from the type's profile
    // set. The count 4. prints as an integer, the quantity count 3. as a real, and the bounded
    // value as null.
    EXPECT_EQ(out.str(), R"(id 3
entity IFCWALL
type IfcWall
name W
description (null)
visibility 1
active 1
selected 0
geometry 1
tag 0
pset A
prop Label = a (text)
prop Count = 4 (integer)
pset B
prop Empty = (null) (text)
prop Status = New, Old (text)
prop Logical = true (boolean)
prop Ratio = 0.5 (real)
prop Range = (null) (text)
pset Q
prop Length = 4200 (real)
prop Panels = 3 (real)
material Brick
material Steel
children 4
id 4
entity IFCOPENINGELEMENT
type IfcOpeningElement
name (null)
description (null)
visibility 1
active 1
selected 0
geometry 1
tag 0
children
id 5
entity IFCCOLUMN
type IfcColumn
name C
description (null)
visibility 1
active 1
selected 0
geometry 0
tag 0
pset TypeSet
prop Label = a (text)
pset TypeRelSet
prop Count = 4 (integer)
material Steel
children
id 6
entity IFCDOOR
type IfcDoor
name D
description (null)
visibility 1
active 1
selected 0
geometry 0
tag 0
pset Q
prop Length = 4200 (real)
prop Panels = 3 (real)
material Oak
material Steel
children
id 2
entity IFCBUILDINGSTOREY
type IfcBuildingStorey
name S
description (null)
visibility 1
active 1
selected 0
geometry 0
tag 0
material Oak
material Brick
children 3 5 6
)");
    EXPECT_EQ(model->objects().size(), 6u);  // the unknown and the complex instance are no objects
    // The project's only child is the storey from #10; the storey's children above leave out #999,
    // which is only warned of.
    EXPECT_EQ(model->find(1)->children, std::vector<object_id>{2});
    // Warnings come in the order of the instances that refer, #11 before #34.
    ASSERT_EQ(report.warning_count, 2u);
    EXPECT_EQ(report.warnings[0], "#11 refers to #999, which is not in the file");
    EXPECT_EQ(report.warnings[1], "#34 refers to #998, which is not in the file");
}

// Sets, properties and material definitions are read with the other instances and used later:
// each one's warnings (attributes not as the schema counts them, items named again, missing
// items) stand where it is used, a definition used twice warns once, and an item of another kind
// (a wall in a set) is read where it stands.
TEST(host_ifc_Mapping, WarningsOfSetsAndMaterialsStandWhereTheyAreUsed) {
    // Set #20 has a sixth attribute and names #21 twice, wall #3, the missing #999 and quantity
    // #22. #21 lacks its fourth attribute and layer #31 has an eighth. Material #30 lacks its
    // third and is used three times: by #31, directly in layer set #32 and by #34.
    const char* const text = R"(ISO-10303-21;
HEADER;
FILE_SCHEMA(('IFC4'));
ENDSEC;
DATA;
#1=IFCPROJECT('p',$,'P',$,$,$,$,$,$);
#2=IFCBUILDINGSTOREY('s',$,'S',$,$,$,$,$,$,$);
#3=IFCWALL('w',$,'W',$,$,$,$,$,$);
#4=IFCSLAB('b',$,'B',$,$,$,$,$,$);
#5=IFCRELAGGREGATES('a',$,$,$,#1,(#2));
#6=IFCRELCONTAINEDINSPATIALSTRUCTURE('c',$,$,$,(#3,#4),#2);
#20=IFCPROPERTYSET('g',$,'Set',$,(#21,#21,#3,#999,#22),$);
#21=IFCPROPERTYSINGLEVALUE('Short',$,IFCLABEL('v'));
#22=IFCQUANTITYLENGTH('Len',$,$,4.5,$);
#23=IFCRELDEFINESBYPROPERTIES('r',$,$,$,(#3,#4),#20);
#30=IFCMATERIAL('Concrete',$);
#31=IFCMATERIALLAYER(#30,200.,$,$,$,$,$,$);
#32=IFCMATERIALLAYERSET((#31,#30),'Slab',$);
#33=IFCRELASSOCIATESMATERIAL('m',$,$,$,(#3),#32);
#34=IFCRELASSOCIATESMATERIAL('n',$,$,$,(#4),#30);
ENDSEC;
END-ISO-10303-21;
)";
    std::string error;
    host::IfcLoadReport report;
    auto model = host::load_ifc_text(text, error, {}, &report);
    ASSERT_TRUE(model) << error;
    // The order follows use, not the file: #20's own warnings, then #21's as the set reads it,
    // then the missing #999. #31's warning precedes #30's, and #30 warns once though used three
    // times; "names 1 of its items again" counts the second #21.
    EXPECT_EQ(report.warnings, (std::vector<std::string>{
                                   "#20: IFCPROPERTYSET has 6 attributes, the schema IFC4 gives it 5",
                                   "#20: the property set 'Set' names 1 of its items again; each is kept once",
                                   "#21: IFCPROPERTYSINGLEVALUE has 3 attributes, the schema IFC4 gives it 4",
                                   "#20 refers to #999, which is not in the file",
                                   "#31: IFCMATERIALLAYER has 8 attributes, the schema IFC4 gives it 7",
                                   "#30: IFCMATERIAL has 2 attributes, the schema IFC4 gives it 3",
                               }));
    std::ostringstream out;
    host::write_object(out, *model, *model->find(3));
    // The wall inside the set reads as a property named by its first attribute 'w' with a null
    // value. Concrete shows twice, through layer #31 and as #30 listed directly in the layer set.
    EXPECT_EQ(out.str(), object_head("3", "IFCWALL", "IfcWall", "W", "(null)") + R"(pset Set
prop Short = v (text)
prop w = (null) (text)
prop Len = 4.5 (real)
material Concrete
material Concrete
children
)");
    EXPECT_EQ(model->find(4)->property_sets, model->find(3)->property_sets);
    EXPECT_EQ(model->find(4)->materials.size(), 1u);
}

TEST(host_ifc_Mapping, FailuresKeepNothing) {
    struct Case { std::string text, message; };
    const std::string ok = kIfc4Model;
    // The first text is cut after the 19 characters of "#31=IFCPROPERTYSET(", inside an instance;
    // the second turns IFC4 into IFC5; the third has a header with no FILE_SCHEMA.
    const Case cases[] = {
        {ok.substr(0, ok.find("#31=IFCPROPERTYSET(") + 19), "unexpected end of file"},
        {std::string(ok).replace(ok.find("IFC4'"), 4, "IFC5"), "unsupported schema IFC5"},
        {"ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\nENDSEC;\nEND-ISO-10303-21;\n", "names no schema"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(host::load_ifc_text(c.text, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    const std::string empty = (ifc_test::temp_dir() / "empty.ifc").string();
    // The temporary stream creates the file with zero bytes and closes it at the end of the
    // statement.
    std::ofstream{empty};
    const struct { std::string path, message; } files[] = {
        {(ifc_test::temp_dir() / "missing.ifc").string(), "cannot open"},
        {ifc_test::temp_dir().string(), "not a regular file"},
        {empty, empty + ": line 1, column 1: not a STEP file"},
    };
    for (const auto& f : files) {
        std::string error;
        EXPECT_FALSE(host::load_ifc_file(f.path, error));
        EXPECT_NE(error.find(f.message), std::string::npos) << error;
    }
}

// Older releases of the IFC2X family are read with the IFC2X3 tables and one warning; with a
// table of their own release an instance of a mapped entity whose attributes are not counted as
// the schema says is a warning.
TEST(host_ifc_Mapping, OlderReleasesAndAttributeCounts) {
    // #2 carries 15 attributes, one more than IFCSITE has in both current tables, so those schemas
    // warn; the older releases give only the warning that they are read as IFC2X3.
    const std::string data =
        "DATA;\n#1=IFCPROJECT('g',$,'P',$,$,$,$,$,$);\n#2=IFCSITE('g',$,'S',$,$,$,$,$,$,$,$,$,$,$,$);\n"
        "#3=IFCRELAGGREGATES('g',$,$,$,#1,(#2));\nENDSEC;\nEND-ISO-10303-21;\n";
    const struct { const char* schema; const char* warning; } cases[] = {
        {"IFC2X3", "#2: IFCSITE has 15 attributes, the schema IFC2X3 gives it 14"},
        {"IFC4", "#2: IFCSITE has 15 attributes, the schema IFC4 gives it 14"},
        {"IFC2X2_FINAL", "schema IFC2X2_FINAL is read as IFC2X3, its later release"},
        {"IFC2X_FINAL", "schema IFC2X_FINAL is read as IFC2X3, its later release"},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("ISO-10303-21;\nHEADER;\nFILE_SCHEMA(('") + c.schema + "'));\nENDSEC;\n" + data;
        std::string error;
        host::IfcLoadReport report;
        auto model = host::load_ifc_text(text, error, {}, &report);
        ASSERT_TRUE(model) << c.schema << ": " << error;
        // The model keeps the schema name as the file writes it, even when it was read with the
        // IFC2X3 tables.
        EXPECT_EQ(model->schema, c.schema);
        EXPECT_EQ(model->find(1)->children, std::vector<object_id>{2}) << c.schema;
        EXPECT_EQ(report.warnings, std::vector<std::string>{c.warning}) << c.schema;
    }
}

// Names and values that are written alike (the same size, start and end), again and again, or
// longer than most, each read as the text it is.
TEST(host_ifc_Mapping, TextsWrittenAlikeReadApart) {
    const std::vector<std::string> written = {
        "Width_of_X_the_wall", "Width_of_Y_the_wall", "Width_of_X_the_wall", "It''s", "It''s", "\\X2\\00E4\\X0\\",
        "A name longer than most, written out in full once", "A name longer than most, written out in full twice",
        "A name longer than most, written out in full once", "Width_of_Y_the_wall",
    };
    const std::vector<std::string> read = {
        "Width_of_X_the_wall", "Width_of_Y_the_wall", "Width_of_X_the_wall", "It's", "It's", "\xC3\xA4",
        "A name longer than most, written out in full once", "A name longer than most, written out in full twice",
        "A name longer than most, written out in full once", "Width_of_Y_the_wall",
    };
    std::string data = "DATA;\n#1=IFCPROJECT('g',$,'P',$,$,$,$,$,$);\n#2=IFCWALL('g',$,'W',$,$,$,$,$);\n";
    std::string items;
    for (size_t i = 0; i < written.size(); ++i) {
        const std::string id = std::to_string(10 + i);
        data += "#" + id + "=IFCPROPERTYSINGLEVALUE('" + written[i] + "',$,IFCLABEL('" + written[written.size() - 1 - i] + "'),$);\n";
        items += (i ? ",#" : "#") + id;
    }
    data += "#3=IFCPROPERTYSET('g',$,'Set',$,(" + items + "));\n#4=IFCRELDEFINESBYPROPERTIES('g',$,$,$,(#2),#3);\n"
            "ENDSEC;\nEND-ISO-10303-21;\n";
    std::string error;
    auto model = host::load_ifc_text("ISO-10303-21;\nHEADER;\nFILE_SCHEMA(('IFC4'));\nENDSEC;\n" + data, error);
    ASSERT_TRUE(model) << error;
    ASSERT_EQ(model->find(2)->property_sets.size(), 1u);
    const auto set = model->property_set(model->find(2)->property_sets[0]);
    ASSERT_EQ(set.properties.size(), read.size());
    for (size_t i = 0; i < read.size(); ++i) {
        // Names and values are UTF-16 in the model; converting them to UTF-8 lets them be compared
        // with read.
        EXPECT_EQ(Utf16ToUtf8(set.properties[i].name), read[i]) << i;
        EXPECT_EQ(Utf16ToUtf8(set.properties[i].text), read[read.size() - 1 - i]) << i;
    }
}

// Property records written alike: the same parameters again (also after another entity, another
// spelling of the entity or a record in between), parameters that differ in one byte, a record
// whose attribute count is wrong (warned of each time), one followed by a comment with ';' in it,
// and the last record of the file: each gives the property its own text gives.
TEST(host_ifc_Mapping, PropertyRecordsWrittenAlikeReadApart) {
    // Case i is record #(10+i). #11 repeats #10, and #12 takes the same parameters under another
    // entity, reading as text with no text and 0. #13 is in lower case, #14 differs in one digit,
    // and #15 has a space before ';'. #16 and #17 lack an attribute, and #18 and #19 carry a
    // comment holding ';'. #20 is a quantity, #21 puts its parameters under
    // IFCPROPERTYSINGLEVALUE, and #22, the file's last record, repeats #10.
    const struct {
        const char* record;
        const char16_t* name;
        int type;
        const char16_t* text;
        double number;
    } cases[] = {
        {"IFCPROPERTYSINGLEVALUE('Width',$,IFCLENGTHMEASURE(0.25),$);", u"Width", ARDV_VALUE_REAL, nullptr, 0.25},
        {"IFCPROPERTYSINGLEVALUE('Width',$,IFCLENGTHMEASURE(0.25),$);", u"Width", ARDV_VALUE_REAL, nullptr, 0.25},
        {"IFCPROPERTYENUMERATEDVALUE('Width',$,IFCLENGTHMEASURE(0.25),$);", u"Width", ARDV_VALUE_TEXT, nullptr, 0},
        {"ifcpropertysinglevalue('Width',$,IFCLENGTHMEASURE(0.25),$);", u"Width", ARDV_VALUE_REAL, nullptr, 0.25},
        {"IFCPROPERTYSINGLEVALUE('Width',$,IFCLENGTHMEASURE(0.26),$);", u"Width", ARDV_VALUE_REAL, nullptr, 0.26},
        {"IFCPROPERTYSINGLEVALUE('Width',$,IFCLENGTHMEASURE(0.25),$) ;", u"Width", ARDV_VALUE_REAL, nullptr, 0.25},
        {"IFCPROPERTYSINGLEVALUE('Odd',$,IFCLABEL('x'));", u"Odd", ARDV_VALUE_TEXT, u"x", 0},
        {"IFCPROPERTYSINGLEVALUE('Odd',$,IFCLABEL('x'));", u"Odd", ARDV_VALUE_TEXT, u"x", 0},
        {"IFCPROPERTYSINGLEVALUE('C',$,IFCLABEL('v;w'),$); /* a; b */", u"C", ARDV_VALUE_TEXT, u"v;w", 0},
        {"IFCPROPERTYSINGLEVALUE('C',$,IFCLABEL('v;w'),$); /* a; b */", u"C", ARDV_VALUE_TEXT, u"v;w", 0},
        {"IFCQUANTITYLENGTH('L','',$,3.5,$);", u"L", ARDV_VALUE_REAL, nullptr, 3.5},
        {"IFCPROPERTYSINGLEVALUE('L','',$,3.5,$);", u"L", ARDV_VALUE_TEXT, nullptr, 0},
        {"IFCPROPERTYSINGLEVALUE('Width',$,IFCLENGTHMEASURE(0.25),$);", u"Width", ARDV_VALUE_REAL, nullptr, 0.25},
    };
    // The set and its relation come before the records they name, so the set names items the file
    // defines only later.
    std::string data = "DATA;\n#1=IFCPROJECT('g',$,'P',$,$,$,$,$,$);\n#2=IFCWALL('g',$,'W',$,$,$,$,$,$);\n";
    std::string items;
    for (size_t i = 0; i < std::size(cases); ++i) items += (i ? ",#" : "#") + std::to_string(10 + i);
    data += "#3=IFCPROPERTYSET('g',$,'Set',$,(" + items + "));\n#4=IFCRELDEFINESBYPROPERTIES('g',$,$,$,(#2),#3);\n";
    for (size_t i = 0; i < std::size(cases); ++i) data += "#" + std::to_string(10 + i) + "=" + cases[i].record + "\n";
    std::string error;
    host::IfcLoadReport report;
    auto model = host::load_ifc_text("ISO-10303-21;\nHEADER;\nFILE_SCHEMA(('IFC4'));\nENDSEC;\n" + data +
                                         "ENDSEC;\nEND-ISO-10303-21;\n", error, {}, &report);
    ASSERT_TRUE(model) << error;
    ASSERT_EQ(model->find(2)->property_sets.size(), 1u);
    const auto set = model->property_set(model->find(2)->property_sets[0]);
    ASSERT_EQ(set.properties.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const host::Property& p = set.properties[i];
        EXPECT_EQ(std::u16string(p.name), cases[i].name) << i;
        EXPECT_EQ(p.type, cases[i].type) << i;
        // A null text shows as "(none)", so a property without text and one with an empty text
        // compare apart.
        EXPECT_EQ(p.text ? std::u16string(p.text) : u"(none)", cases[i].text ? cases[i].text : u"(none)") << i;
        // Numbers are compared exactly: 0.25, 0.26 and 3.5 must come out as the doubles the
        // literals give, and text properties keep 0.
        EXPECT_EQ(p.number, cases[i].number) << i;
    }
    const std::string odd = " has 3 attributes, the schema IFC4 gives it 4";
    // #16 and #17 are each warned of though written alike, and #21 for its five attributes;
    // nothing else warns, so lower case, the space and the comments pass silently.
    EXPECT_EQ(report.warnings, (std::vector<std::string>{"#16: IFCPROPERTYSINGLEVALUE" + odd, "#17: IFCPROPERTYSINGLEVALUE" + odd,
                                                         "#21: IFCPROPERTYSINGLEVALUE has 5 attributes, the schema IFC4 gives it 4"}));
}

TEST(host_ifc_Mapping, ProgressRisesToAHundred) {
    std::vector<int> seen;
    std::string error;
    ASSERT_TRUE(host::load_ifc_text(kIfc4Model, error, [&](int p) { seen.push_back(p); }));
    ASSERT_FALSE(seen.empty());
    // Progress never goes back and its last value is exactly 100; the number of calls is free as
    // long as there is one.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 100);
}

} // namespace

/*
 * Writes a synthetic IFC model as a STEP physical file: a project with one site, and buildings
 * made of storeys, each storey holding a grid of rooms, walls with an opening filled by a window
 * or a door, a floor slab and columns. Generator sends every instance through emit, which numbers
 * them #1, #2 and so on in order and appends them to an in-memory buffer that is written out in
 * chunks. Instances refer to one another only by these numbers, so an instance must be emitted
 * before anything that names it. run writes the header, then shared (units, placements, materials,
 * types and common property sets, whose ids are kept in members), then the project, the site and
 * the buildings, while Stats is counted up along the way. The schema option switches the attribute
 * layouts between IFC4 and the older form.
 */
#include "tools/ifcgen/ifc_generator.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace ifcgen {

namespace {

using Id = uint64_t;

// A text as a STEP string literal: ASCII as it is (quote and backslash doubled), ISO 8859-1
// letters as \S\ (or \X\hh), everything else as \X2\ (UTF-16, surrogate pairs beyond).
std::string str(const std::u32string& text) {
    auto latin = [](char32_t c) { return c >= 0xA0 && c <= 0xFE; };
    auto wide = [&](char32_t c) { return !(c >= 0x20 && c < 0x7F) && !latin(c); };
    std::string out = "'";
    for (size_t i = 0; i < text.size();) {
        const char32_t c = text[i];
        if (!wide(c) && !latin(c)) {
            // STEP doubles a quote or a backslash inside a string literal.
            if (c == '\'') out += "''";
            else if (c == '\\') out += "\\\\";
            else out += static_cast<char>(c);
            ++i;
            continue;
        }
        // Worked example: ü (0xFC) minus 0x80 is 0x7C, so it becomes \S\|. § (0xA7) would give a
        // quote (0x27), so it is written as \X\A7 instead.
        if (latin(c)) {  // \S\ with the low half; \X\hh where that would be a quote or backslash
            char buf[8];
            const char low = static_cast<char>(c - 0x80);
            if (low == '\'' || low == '\\') std::snprintf(buf, sizeof buf, "\\X\\%02X", static_cast<unsigned>(c));
            else std::snprintf(buf, sizeof buf, "\\S\\%c", low);
            out += buf;
            ++i;
            continue;
        }
        out += "\\X2\\";  // one run for consecutive characters beyond ISO 8859-1
        for (; i < text.size() && wide(text[i]); ++i) {
            char buf[16];
            // Worked example: U+1F3E0 gives v = 0xF3E0, so v >> 10 = 0x3C and v & 0x3FF = 0x3E0.
            // The pair written is D83CDFE0.
            if (text[i] >= 0x10000) {
                const char32_t v = text[i] - 0x10000;
                std::snprintf(buf, sizeof buf, "%04X%04X", 0xD800 + static_cast<unsigned>(v >> 10),
                              0xDC00 + static_cast<unsigned>(v & 0x3FF));
            } else {
                std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(text[i]));
            }
            out += buf;
        }
        out += "\\X0\\";
    }
    return out + "'";
}

// Each byte is widened as a code point of its own, so bytes from 0x80 upward count as ISO 8859-1
// letters rather than UTF-8.
std::string str(const char* ascii) {
    std::u32string t;
    for (const char* p = ascii; *p; ++p) t += static_cast<char32_t>(static_cast<unsigned char>(*p));
    return str(t);
}

// A STEP real: always with a decimal point ("3.", "0.25", "1.E-05").
std::string real(double v) {
    char buf[40];
    // A whole number below 1e15 is printed with no fraction and a trailing point: 250 gives "250."
    // and -250 gives "-250.". Larger values fall through to exponent form, for example 1e20 gives
    // "1.E+20".
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f.", v);
        return buf;
    }
    // %.10g may drop the point, as in "1e-05". The point is then added before the exponent, giving
    // "1.E-05", while "1.5e-07" keeps its own point and becomes "1.5E-07".
    std::snprintf(buf, sizeof buf, "%.10g", v);
    std::string s = buf;
    const size_t e = s.find('e');
    if (e != std::string::npos) {
        s[e] = 'E';
        if (s.find('.') == std::string::npos) s.insert(e, ".");
    }
    return s;
}

std::string ref(Id id) { return "#" + std::to_string(id); }

// A list of references such as "(#3,#7)". An empty vector gives "()".
std::string refs(const std::vector<Id>& ids) {
    std::string out = "(";
    for (size_t i = 0; i < ids.size(); ++i) out += (i ? "," : "") + ref(ids[i]);
    return out + ")";
}

// Names of rooms, with letters beyond ASCII (a CJK name, a Polish one and an emoji among them).
const std::u32string kRoomNames[] = {
    U"K\u00FCche", U"B\u00FCro", U"\u0141azienka", U"Salle d'\u00E9t\u00E9", U"Wohnzimmer",
    U"\u5BDD\u5BA4", U"Gara\u017C", U"Sypialnia \u017B\u00F3\u0142ta", U"Spa \U0001F6C1", U"Hall",
};

// One Generator writes one file. It holds the output buffer, the running instance number, the guid
// counter and the ids of the shared instances that later objects refer to.
class Generator {
public:
    // Only the exact schema name "IFC4" selects the IFC4 layouts; any other name gets the older
    // ones. The options and the stats are held by reference, so both must outlive the Generator.
    Generator(const Options& options, std::FILE* out, Stats& stats)
        : o_(options), out_(out), stats_(stats), ifc4_(options.schema == "IFC4") {}

    bool run() {
        header();
        shared();
        // The project refers to context_ and units_, so shared() must have run first. Its emoji
        // name goes through the surrogate-pair path of str.
        const Id project = object("IFCPROJECT", str(U"House \U0001F3E0 project") + ",$,$,$,$," + refs({context_}) + "," +
                                                    ref(units_));
        const Id site = spatial("IFCSITE", "Site", origin_place_, "$,.ELEMENT.,(51,30,0),(0,7,0),0.,$,$");
        aggregate(project, {site});
        std::vector<Id> buildings;
        int b = 0;
        // The do-while always makes at least one building, even when target_bytes is 0. With a
        // target, buildings are added until written() reaches it, so the file ends somewhat past
        // the target.
        do {
            buildings.push_back(building(b++));
        } while (o_.target_bytes && written() < o_.target_bytes);
        // The site's aggregation comes after the buildings because it lists their ids.
        aggregate(site, buildings);
        fputs_buf("ENDSEC;\nEND-ISO-10303-21;\n");
        // The final flush writes what is left in the buffer, so bytes_ then holds the whole file
        // size.
        flush();
        stats_.bytes = bytes_;
        return ok_;
    }

private:
    // --- output ---

    void fputs_buf(const std::string& s) {
        buf_ += s;
        // The buffer is flushed at 1 MiB (1 << 20), which keeps memory bounded however large the
        // target is.
        if (buf_.size() >= (1u << 20)) flush();
    }
    void flush() {
        // bytes_ grows by the buffer size even when fwrite falls short. ok_ records that failure,
        // and run returns it.
        if (!buf_.empty() && std::fwrite(buf_.data(), 1, buf_.size(), out_) != buf_.size()) ok_ = false;
        bytes_ += buf_.size();
        buf_.clear();
    }
    // Pending buffer bytes are included, so the target checks see output that has not been flushed
    // yet.
    uint64_t written() const { return bytes_ + buf_.size(); }

    Id emit(const char* entity, const std::string& params) {
        // Ids are pre-incremented and start at 1. This leaves 0 free to mean "none", which
        // placement writes as $.
        const Id id = ++next_id_;
        ++stats_.instances;
        buf_ += '#';
        buf_ += std::to_string(id);
        buf_ += '=';
        buf_ += entity;
        buf_ += '(';
        buf_ += params;
        buf_ += ");\n";
        if (buf_.size() >= (1u << 20)) flush();
        return id;
    }

    // Builds a quoted 22-character GlobalId: one first character from the first four digits, then
    // 21 six-bit digits taken from v. After each digit, counter + i feeds six new bits in at the
    // top. The result depends only on the counter, so a rerun with the same options repeats every
    // GUID.
    std::string guid() {
        static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";
        uint64_t v = ++guid_counter_ * 0x9E3779B97F4A7C15ull;
        std::string g = "'";
        g += digits[guid_counter_ % 4];
        for (int i = 0; i < 21; ++i) {
            g += digits[v & 63];
            v = (v >> 6) | (static_cast<uint64_t>(guid_counter_ + i) << 58);
        }
        return g + "'";
    }
    // GlobalId and OwnerHistory of a rooted entity.
    std::string root() { return guid() + "," + ref(history_); }

    // --- the file's fixed part ---

    void header() {
        // The header text is fixed except for the schema name from the options, so the output
        // depends only on the options.
        fputs_buf("ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('ViewDefinition [CoordinationView]'),'2;1');\n"
                  "FILE_NAME('generated.ifc','2024-01-01T00:00:00',('ifcgen'),('Sample Org'),'ifcgen','ifcgen','');\n"
                  "FILE_SCHEMA(('" + o_.schema + "'));\nENDSEC;\nDATA;\n");
    }

    void shared() {
        // These instances are emitted once and shared by reference across the whole file. The ids
        // kept in members are what the objects below point to.
        const Id person = emit("IFCPERSON", "$,'Doe','Jane',$,$,$,$,$");
        const Id org = emit("IFCORGANIZATION", "$,'Sample Org',$,$,$");
        const Id po = emit("IFCPERSONANDORGANIZATION", ref(person) + "," + ref(org) + ",$");
        const Id app = emit("IFCAPPLICATION", ref(org) + ",'1.0','ifcgen','IFCGEN'");
        history_ = emit("IFCOWNERHISTORY", ref(po) + "," + ref(app) + ",$,.ADDED.,$,$,$,1704067200");
        // Lengths are in millimetres. That is why the shapes and placements use values like 5000
        // and why areas are divided by 1e6.
        const Id length = emit("IFCSIUNIT", "*,.LENGTHUNIT.,.MILLI.,.METRE.");
        const Id area = emit("IFCSIUNIT", "*,.AREAUNIT.,$,.SQUARE_METRE.");
        const Id volume = emit("IFCSIUNIT", "*,.VOLUMEUNIT.,$,.CUBIC_METRE.");
        units_ = emit("IFCUNITASSIGNMENT", refs({length, area, volume}));
        origin_ = emit("IFCCARTESIANPOINT", "(0.,0.,0.)");
        origin2d_ = emit("IFCCARTESIANPOINT", "(0.,0.)");
        z_ = emit("IFCDIRECTION", "(0.,0.,1.)");
        x_ = emit("IFCDIRECTION", "(1.,0.,0.)");
        axis_ = emit("IFCAXIS2PLACEMENT3D", ref(origin_) + "," + ref(z_) + "," + ref(x_));
        axis2d_ = emit("IFCAXIS2PLACEMENT2D", ref(origin2d_) + ",$");
        context_ = emit("IFCGEOMETRICREPRESENTATIONCONTEXT", "$,'Model',3,1.E-05," + ref(axis_) + ",$");
        origin_place_ = emit("IFCLOCALPLACEMENT", "$," + ref(axis_));

        // materials and layer sets
        const Id concrete = material(U"Concrete C30/37");
        const Id brick = material(U"Brick");
        const Id insulation = material(U"Mineral wool \u03BB 0.035");
        const Id plaster = material(U"Gypsum plaster");
        const Id screed = material(U"Screed");
        const Id wood = material(U"Oak");
        const Id glass = material(U"Float glass");
        const Id steel = material(U"Steel S235");
        exterior_layers_ = layer_set(U"Exterior wall 365", {{plaster, 15}, {brick, 240}, {insulation, 100}});
        interior_layers_ = layer_set(U"Interior wall 115", {{plaster, 10}, {brick, 115}, {plaster, 10}});
        slab_layers_ = layer_set(U"Slab 250", {{screed, 50}, {concrete, 200}});
        // Under IFC4, doors get a constituent set of frame and pane, and columns get a profile
        // set. The older schema has a plain material list, and its column type is associated
        // directly with steel (see the association below).
        if (ifc4_) {
            const Id frame = emit("IFCMATERIALCONSTITUENT", "'Frame',$," + ref(wood) + ",$,$");
            const Id pane = emit("IFCMATERIALCONSTITUENT", "'Pane',$," + ref(glass) + ",$,$");
            door_material_ = emit("IFCMATERIALCONSTITUENTSET", "'Door',$," + refs({frame, pane}));
            const Id profile = emit("IFCRECTANGLEPROFILEDEF", ".AREA.,'300x300'," + ref(axis2d_) + ",300.,300.");
            const Id mp = emit("IFCMATERIALPROFILE", "'Column 300',$," + ref(steel) + "," + ref(profile) + ",$,$");
            column_profiles_ = emit("IFCMATERIALPROFILESET", "'Column 300',$," + refs({mp}) + ",$");
        } else {
            door_material_ = emit("IFCMATERIALLIST", refs({wood, glass}));
        }
        // In both layouts a door names two materials, and associate credits that count to every
        // door.
        door_material_names_ = 2;
        window_material_ = glass;
        steel_ = steel;

        // wall types with their own property sets
        const Id type_pset_ext = pset("Pset_WallTypeInfo", {
            prop("FireRating", "IFCLABEL('REI 90')"), prop("AcousticRating", "IFCLABEL('Rw 52 dB')"),
            prop("ThermalTransmittance", "IFCTHERMALTRANSMITTANCEMEASURE(0.24)")});
        const Id type_pset_int = pset("Pset_WallTypeInfo", {
            prop("FireRating", "IFCLABEL('EI 30')"), prop("AcousticRating", "IFCLABEL('Rw 42 dB')"),
            prop("ThermalTransmittance", "IFCTHERMALTRANSMITTANCEMEASURE(1.6)")});
        exterior_type_ = emit("IFCWALLTYPE", root() + ",'Exterior wall 365',$,$," + refs({type_pset_ext}) +
                                                 ",$,$,$,.STANDARD.");
        interior_type_ = emit("IFCWALLTYPE", root() + ",'Interior wall 115',$,$," + refs({type_pset_int}) +
                                                 ",$,$,$,.STANDARD.");
        // This matches the three properties in each wall type's set. Every wall adds it to the
        // stats.
        type_set_props_ = 3;
        column_type_ = emit("IFCCOLUMNTYPE", root() + ",'Column 300x300',$,$,$,$,$,$,.COLUMN.");
        emit("IFCRELASSOCIATESMATERIAL", root() + ",$,$," + refs({column_type_}) + "," +
                                             ref(ifc4_ ? column_profiles_ : steel_));
        // the door and window property sets, shared by every door and every window
        door_pset_ = pset("Pset_DoorCommon", {prop("FireExit", "IFCBOOLEAN(.T.)"),
                                              prop("HandicapAccessible", "IFCLOGICAL(.U.)"),
                                              prop("SelfClosing", "IFCBOOLEAN(.F.)"),
                                              prop("Glazing", "IFCLABEL('Clear')")});
        window_pset_ = pset("Pset_WindowCommon", {prop("IsExternal", "IFCBOOLEAN(.T.)"),
                                                  prop("GlazingAreaFraction", "IFCPOSITIVERATIOMEASURE(0.7)"),
                                                  prop("Infiltration", "IFCVOLUMETRICFLOWRATEMEASURE(0.3)")});
    }

    Id material(const std::u32string& name) {
        // IFC4 gives IfcMaterial two more attributes, and both are written as $.
        return emit("IFCMATERIAL", str(name) + (ifc4_ ? ",$,$" : ""));
    }

    Id layer_set(const std::u32string& name, const std::vector<std::pair<Id, int>>& layers) {
        std::vector<Id> ids;
        for (const auto& [m, thickness] : layers)
            ids.push_back(emit("IFCMATERIALLAYER", ref(m) + "," + real(thickness) + ",$" + (ifc4_ ? ",$,$,$,$" : "")));
        return emit("IFCMATERIALLAYERSET", refs(ids) + "," + str(name) + (ifc4_ ? ",$" : ""));
    }

    Id layer_usage(Id set) {
        // A new usage instance is emitted on every call, one per wall or slab, all pointing at the
        // shared layer set.
        const Id id = emit("IFCMATERIALLAYERSETUSAGE", ref(set) + ",.AXIS2.,.POSITIVE.,0." + std::string(ifc4_ ? ",$" : ""));
        return id;
    }

    std::string prop(const char* name, const std::string& value) {
        // Returns the reference text "#n" rather than an Id, so a property list can also take an
        // entry emitted some other way, as the wall's enumerated Status value does.
        return ref(emit("IFCPROPERTYSINGLEVALUE", str(name) + ",$," + value + ",$"));
    }

    Id pset(const char* name, const std::vector<std::string>& props) {
        std::string list = "(";
        for (size_t i = 0; i < props.size(); ++i) list += (i ? "," : "") + props[i];
        list += ")";
        const Id id = emit("IFCPROPERTYSET", root() + "," + str(name) + ",$," + list);
        // Remembers how many properties the set holds, so define can credit them to every object
        // it relates the set to.
        set_sizes_[id] = props.size();
        return id;
    }

    Id quantities(const char* name, const std::vector<std::pair<const char*, double>>& values) {
        std::vector<Id> ids;
        for (const auto& [qname, v] : values) {
            const std::string_view n(qname);
            // The quantity type is chosen by substring and in this order. "NetFloorArea" and
            // "GrossSideArea" become areas, "NetVolume" becomes a volume, and "Height", "Width"
            // and "Length" fall through to lengths.
            const char* entity = n.find("Area") != n.npos ? "IFCQUANTITYAREA"
                               : n.find("Volume") != n.npos ? "IFCQUANTITYVOLUME"
                               : n.find("Count") != n.npos ? "IFCQUANTITYCOUNT" : "IFCQUANTITYLENGTH";
            ids.push_back(emit(entity, str(qname) + ",$,$," + real(v) + (ifc4_ ? ",$" : "")));
        }
        const Id id = emit("IFCELEMENTQUANTITY", root() + "," + str(name) + ",$,'BaseQuantities'," + refs(ids));
        set_sizes_[id] = values.size();
        return id;
    }

    // Relates property sets to objects (and counts them for each).
    void define(const std::vector<Id>& objects, Id set) {
        // Stats worked example: relating the four-property door set to 6 doors adds 6 property
        // sets and 24 properties. The set must have come from pset or quantities so that
        // set_sizes_ knows its size.
        emit("IFCRELDEFINESBYPROPERTIES", root() + ",$,$," + refs(objects) + "," + ref(set));
        stats_.property_sets += objects.size();
        stats_.properties += objects.size() * set_sizes_[set];
    }

    void associate(const std::vector<Id>& objects, Id material, size_t names) {
        emit("IFCRELASSOCIATESMATERIAL", root() + ",$,$," + refs(objects) + "," + ref(material));
        // names is the number of materials each object takes from this association.
        stats_.materials += objects.size() * names;
    }

    void aggregate(Id parent, const std::vector<Id>& children) {
        // A relationship with no children is not written, so no aggregation with an empty list is
        // emitted.
        if (children.empty()) return;
        emit("IFCRELAGGREGATES", root() + ",$,$," + ref(parent) + "," + refs(children));
        stats_.children += children.size();
    }

    void contain(Id storey, const std::vector<Id>& elements) {
        emit("IFCRELCONTAINEDINSPATIALSTRUCTURE", root() + ",$,$," + refs(elements) + "," + ref(storey));
        stats_.children += elements.size();
    }

    // --- objects ---

    // An object: GlobalId and OwnerHistory, then its other attributes.
    Id object(const char* entity, const std::string& name_and_rest) {
        // The per-entity count is updated before emitting, and wall() reads that count to number
        // the walls.
        ++stats_.objects;
        ++stats_.entities[entity];
        return emit(entity, root() + "," + name_and_rest);
    }

    Id placement(Id relative_to, double x, double y, double z) {
        const Id p = emit("IFCCARTESIANPOINT", "(" + real(x) + "," + real(y) + "," + real(z) + ")");
        const Id a = emit("IFCAXIS2PLACEMENT3D", ref(p) + "," + ref(z_) + "," + ref(x_));
        // Each placement emits three instances: a point, an axis and the local placement. A
        // relative_to of 0 writes $, which places the object absolutely.
        return emit("IFCLOCALPLACEMENT", (relative_to ? ref(relative_to) : "$") + "," + ref(a));
    }

    // A box of dx x dy x dz as the body.
    Id shape(double dx, double dy, double dz) {
        // A rectangle centred on the shared 2D axis, extruded along z by dz.
        const Id profile = emit("IFCRECTANGLEPROFILEDEF", ".AREA.,$," + ref(axis2d_) + "," + real(dx) + "," + real(dy));
        const Id solid = emit("IFCEXTRUDEDAREASOLID", ref(profile) + "," + ref(axis_) + "," + ref(z_) + "," + real(dz));
        const Id rep = emit("IFCSHAPEREPRESENTATION", ref(context_) + ",'Body','SweptSolid'," + refs({solid}));
        return emit("IFCPRODUCTDEFINITIONSHAPE", "$,$," + refs({rep}));
    }

    Id spatial(const char* entity, const std::string& name, Id place, const std::string& rest) {
        // Writes the name, $ for description and object type, the placement, and $ for
        // representation, then the entity's own remaining attributes verbatim.
        return object(entity, str(name.c_str()) + ",$,$," + ref(place) + ",$," + rest);
    }

    Id building(int b) {
        // Buildings stand 60000 mm apart along x. The name cycles the letters and appends b / 26
        // after the first 26 buildings: b = 0 gives "Building A", b = 26 gives "Building A1", b =
        // 27 gives "Building B1".
        const Id place = placement(origin_place_, b * 60000.0, 0, 0);
        const std::string name = "Building " + std::string(1, static_cast<char>('A' + b % 26)) +
                                 (b >= 26 ? std::to_string(b / 26) : "");
        const Id id = spatial("IFCBUILDING", name, place, "$,.ELEMENT.,$,$,$");
        std::vector<Id> storeys;
        for (int s = 0; s < o_.storeys; ++s) {
            storeys.push_back(storey(place, s));
            // The target is also checked after each storey, which ends a building early once
            // enough has been written.
            if (o_.target_bytes && written() >= o_.target_bytes) break;
        }
        aggregate(id, storeys);
        return id;
    }

    Id storey(Id building_place, int s) {
        const double height = 3000.0, elevation = s * height;
        const Id place = placement(building_place, 0, 0, elevation);
        // \xDF is one ISO 8859-1 byte, widened as it stands on the next lines. str then writes it
        // as \S\_, because 0xDF - 0x80 = 0x5F.
        const std::string name = s == 0 ? "Erdgescho\xDF" : std::to_string(s) + ". Obergescho\xDF";
        std::u32string uname;
        for (unsigned char c : name) uname += static_cast<char32_t>(c);
        const Id id = object("IFCBUILDINGSTOREY", str(uname) + ",$,$," + ref(place) + ",$,$,.ELEMENT.," + real(elevation));
        const double rx = 5000.0, ry = 4000.0;
        const int nx = o_.rooms_x, ny = o_.rooms_y;
        std::vector<Id> spaces, elements, exterior, interior, doors, windows, columns;

        // rooms
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                // n numbers rooms across all storeys. On a 3 x 2 grid, storey 1 with j = 1 and i =
                // 2 gives 6 + 3 + 2 = 11, so the room takes kRoomNames[1] and gets label "R1.6",
                // Reference '12' and OccupancyNumber 4.
                const int n = (s * nx * ny + j * nx + i);
                const Id sp = placement(place, i * rx, j * ry, 0);
                const std::u32string& room = kRoomNames[n % std::size(kRoomNames)];
                std::u32string label = U"R" + to_u32(std::to_string(s) + "." + std::to_string(j * nx + i + 1));
                const Id space = object(
                    "IFCSPACE", str(label) + ",$,$," + ref(sp) + "," + ref(shape(rx, ry, height)) + "," + str(room) +
                                    ",.ELEMENT.," + (ifc4_ ? ".INTERNAL.,$" : ".INTERNAL.,$"));
                spaces.push_back(space);
                // The floor area in square metres: 5000 x 4000 / 1e6 = 20.
                const double area = rx * ry / 1e6;
                define({space}, pset("Pset_SpaceCommon", {
                    prop("Reference", "IFCIDENTIFIER('" + std::to_string(n + 1) + "')"),
                    prop("IsExternal", "IFCBOOLEAN(.F.)"),
                    prop("GrossPlannedArea", "IFCAREAMEASURE(" + real(area) + ")"),
                    prop("PubliclyAccessible", "IFCLOGICAL(.U.)"),
                    prop("OccupancyNumber", "IFCCOUNTMEASURE(" + std::to_string(1 + n % 4) + ")"),
                    prop("Category", "IFCLABEL(" + str(room) + ")")}));
                define({space}, quantities("Qto_SpaceBaseQuantities",
                                           {{"NetFloorArea", area}, {"Height", height}, {"NetVolume", area * height / 1000}}));
            }

        // walls along the grid lines, each with an opening for a window (outside) or a door
        auto wall = [&](double x, double y, double length, bool along_x, bool outside) {
            // Exterior walls are 365 mm thick and interior walls 115 mm, matching the names of the
            // two wall types.
            const double thick = outside ? 365.0 : 115.0;
            const Id wp = placement(place, x, y, 0);
            const Id body = shape(along_x ? length : thick, along_x ? thick : length, height);
            // The count covers every wall in the file so far and is read before object() raises
            // it. This makes wall numbers W-1, W-2 and so on unique across buildings and storeys.
            const int n = static_cast<int>(stats_.entities[wall_entity()]);
            const Id w = object(wall_entity(), str(U"Wand " + to_u32(std::to_string(n + 1))) + ",$,$," + ref(wp) + "," +
                                                   ref(body) + "," + str(("W-" + std::to_string(n + 1)).c_str()) +
                                                   (ifc4_ ? ",.STANDARD." : ""));
            (outside ? exterior : interior).push_back(w);
            elements.push_back(w);
            // The set holds eight entries. The enumerated Status value is emitted inline, outside
            // prop, but still counts among them.
            define({w}, pset("Pset_WallIdentity", {
                prop("Reference", "IFCIDENTIFIER('W-" + std::to_string(n + 1) + "')"),
                prop("Comment", "IFCTEXT(" + str(U"Gepr\u00FCft \u2713 line one\u2028two") + ")"),
                prop("Length", "IFCLENGTHMEASURE(" + real(length) + ")"),
                prop("LayerCount", "IFCINTEGER(3)"),
                prop("Openings", "IFCCOUNTMEASURE(1)"),
                prop("LoadBearing", std::string("IFCBOOLEAN(") + (outside ? ".T." : ".F.") + ")"),
                ref(emit("IFCPROPERTYENUMERATEDVALUE", "'Status',$,(IFCLABEL('New'),IFCLABEL('Approved')),$")),
                prop("Remark", "$")}));
            define({w}, quantities("Qto_WallBaseQuantities", {{"Length", length}, {"Height", height}, {"Width", thick},
                                                              {"GrossSideArea", length * height / 1e6},
                                                              {"NetVolume", length * height * thick / 1e9}}));
            // Each wall credits three materials, one for each layer of its layer set.
            associate({w}, layer_usage(outside ? exterior_layers_ : interior_layers_), 3);
            // The wall type's three-property set is credited to every wall here. The walls are
            // tied to their types in bulk after the loops.
            stats_.property_sets += 1;  // the wall type's set
            stats_.properties += type_set_props_;
            // the opening and what fills it
            const Id op = placement(wp, length / 2 - 500, 0, outside ? 900.0 : 0.0);
            const Id opening = object("IFCOPENINGELEMENT", "$,$,$," + ref(op) + "," +
                                                               ref(shape(1000, thick, outside ? 1200 : 2100)) + ",$" +
                                                               (ifc4_ ? ",.OPENING." : ""));
            emit("IFCRELVOIDSELEMENT", root() + ",$,$," + ref(w) + "," + ref(opening));
            // The void relationship counts the opening as one child of its wall.
            ++stats_.children;
            const Id filler_place = placement(op, 0, 0, 0);
            Id filler;
            if (outside) {
                filler = object("IFCWINDOW", str(U"Fenster") + ",$,$," + ref(filler_place) + "," +
                                                 ref(shape(1000, 80, 1200)) + ",$,1200.,1000." +
                                                 (ifc4_ ? ",.WINDOW.,.SINGLE_PANEL.,$" : ""));
                windows.push_back(filler);
            } else {
                filler = object("IFCDOOR", str(U"T\u00FCr") + ",$,$," + ref(filler_place) + "," +
                                               ref(shape(1000, 60, 2100)) + ",$,2100.,1000." +
                                               (ifc4_ ? ",.DOOR.,.SINGLE_SWING_LEFT.,$" : ""));
                doors.push_back(filler);
            }
            emit("IFCRELFILLSELEMENT", root() + ",$,$," + ref(opening) + "," + ref(filler));
            elements.push_back(filler);
        };
        // Walls on a 3 x 2 grid: 4 lines of 3 along x and 4 lines of 2 along y make 17 walls. The
        // 10 on the outer grid lines are exterior and carry windows, and the other 7 carry doors.
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i < nx; ++i) wall(i * rx, j * ry, rx, true, j == 0 || j == ny);
        for (int i = 0; i <= nx; ++i)
            for (int j = 0; j < ny; ++j) wall(i * rx, j * ry, ry, false, i == 0 || i == nx);

        // the floor slab and the columns
        const Id slab = object("IFCSLAB", str(U"Decke \u00FCber " + to_u32(std::to_string(s))) + ",$,$," +
                                              ref(placement(place, 0, 0, -250)) + "," + ref(shape(nx * rx, ny * ry, 250)) +
                                              ",$,.FLOOR.");
        elements.push_back(slab);
        define({slab}, pset("Pset_SlabCommon", {prop("IsExternal", "IFCBOOLEAN(.F.)"),
                                                prop("PitchAngle", "IFCPLANEANGLEMEASURE(0.)"),
                                                prop("Combustible", "IFCBOOLEAN(.F.)")}));
        // The gross area in square metres: on a 3 x 2 grid it is 15000 x 8000 / 1e6 = 120.
        define({slab}, quantities("Qto_SlabBaseQuantities", {{"Width", 250}, {"GrossArea", nx * rx * ny * ry / 1e6}}));
        associate({slab}, layer_usage(slab_layers_), 2);
        // One column stands at each grid crossing, (nx + 1) x (ny + 1) in all, which is 12 on a 3
        // x 2 grid.
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i) {
                const Id c = object("IFCCOLUMN", str(("C" + std::to_string(j) + "-" + std::to_string(i)).c_str()) + ",$,$," +
                                                     ref(placement(place, i * rx, j * ry, 0)) + "," +
                                                     ref(shape(300, 300, height)) + ",$" + (ifc4_ ? ",.COLUMN." : ""));
                columns.push_back(c);
                elements.push_back(c);
                // A column's one material comes through its column type's association and is
                // counted once per column.
                stats_.materials += 1;  // from the column type
            }
        emit("IFCRELDEFINESBYTYPE", root() + ",$,$," + refs(columns) + "," + ref(column_type_));
        if (!exterior.empty()) emit("IFCRELDEFINESBYTYPE", root() + ",$,$," + refs(exterior) + "," + ref(exterior_type_));
        if (!interior.empty()) emit("IFCRELDEFINESBYTYPE", root() + ",$,$," + refs(interior) + "," + ref(interior_type_));
        // Doors or walls of one kind may be missing on a degenerate grid, for example rooms_x = 0.
        // The guards keep empty relationship lists out of the file.
        if (!doors.empty()) {
            define(doors, door_pset_);
            associate(doors, door_material_, door_material_names_);
        }
        if (!windows.empty()) {
            define(windows, window_pset_);
            associate(windows, window_material_, 1);
        }
        aggregate(id, spaces);
        // Containment is emitted last, because it lists every wall, filler, slab and column made
        // above.
        contain(id, elements);
        return id;
    }

    const char* wall_entity() const { return ifc4_ ? "IFCWALL" : "IFCWALLSTANDARDCASE"; }

    // Copies each char unchanged into a code point. It is only meant for the ASCII digits and text
    // built here.
    static std::u32string to_u32(const std::string& ascii) { return std::u32string(ascii.begin(), ascii.end()); }

    const Options& o_;
    std::FILE* out_;
    Stats& stats_;
    const bool ifc4_;
    std::string buf_;
    uint64_t bytes_ = 0;
    bool ok_ = true;
    Id next_id_ = 0;
    uint64_t guid_counter_ = 0;
    Id history_ = 0, units_ = 0, origin_ = 0, origin2d_ = 0, z_ = 0, x_ = 0, axis_ = 0, axis2d_ = 0;
    Id context_ = 0, origin_place_ = 0;
    Id exterior_layers_ = 0, interior_layers_ = 0, slab_layers_ = 0, door_material_ = 0, window_material_ = 0;
    Id column_profiles_ = 0, steel_ = 0;
    size_t door_material_names_ = 0;
    Id exterior_type_ = 0, interior_type_ = 0, column_type_ = 0;
    size_t type_set_props_ = 0;
    Id door_pset_ = 0, window_pset_ = 0;
    // Maps the id of each property or quantity set to its number of entries, which define reads.
    std::map<Id, size_t> set_sizes_;
};

} // namespace

bool generate(const Options& options, std::FILE* out, Stats& stats) {
    // Stats are reset first, so they describe only this run. The result is false if any write to
    // out fell short.
    stats = Stats();
    return Generator(options, out, stats).run();
}

bool generate_file(const Options& options, const std::string& path, Stats& stats, std::string& error) {
    // Binary mode writes each "\n" unchanged.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool ok = generate(options, f, stats);
    // fclose is checked too, because data still buffered in the stream can fail to write on close.
    // Both kinds of failure give the same message.
    if (std::fclose(f) != 0 || !ok) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace ifcgen

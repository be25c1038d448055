// Reads an IFC EXPRESS schema and writes the viewer's entity table for it (a C++ source):
// every entity's STEP name, its schema spelling, whether it is an object of the model
// (IfcProject or a subtype of IfcProduct) and how many attributes an instance of it has, sorted
// by STEP name.
//
//   ifc_schema SCHEMA.exp OUTPUT.cpp SYMBOL      e.g. ifc_schema IFC4.exp ifc4_entities.cpp kIfc4Schema
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Removes (* comments *) so that they cannot hide or fake declarations.
std::string strip_comments(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "(*") == 0) {
            const size_t end = text.find("*)", i + 2);
            if (end == std::string::npos) break;
            i = end + 1;
            continue;
        }
        out += text[i];
    }
    return out;
}

struct Entity {
    std::string name;       // schema spelling
    std::string supertype;  // schema spelling of the first SUBTYPE OF entry, empty for a root
    size_t own_attributes = 0;  // explicit attributes declared by the entity itself
};

bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && is_space(s[a])) ++a;
    while (b > a && is_space(s[b - 1])) --b;
    return s.substr(a, b - a);
}

// The explicit attributes of an entity body (what follows its header): the statements
// "Name : type;" (or "A, B : type;") before DERIVE, INVERSE, UNIQUE or WHERE. A redeclaration
// SELF\Supertype.Name of an inherited attribute adds none.
size_t count_attributes(const std::string& body) {
    size_t count = 0, at = 0;
    while (at < body.size()) {
        size_t end = body.find(';', at);
        if (end == std::string::npos) end = body.size();
        const std::string statement = trim(body.substr(at, end - at));
        at = end + 1;
        std::istringstream words(statement);
        std::string first;
        words >> first;
        if (first == "DERIVE" || first == "INVERSE" || first == "UNIQUE" || first == "WHERE") break;
        const size_t colon = statement.find(':');
        if (colon == std::string::npos) continue;
        std::istringstream names(statement.substr(0, colon));
        for (std::string name; std::getline(names, name, ',');)
            if (!trim(name).empty() && trim(name).rfind("SELF\\", 0) != 0) ++count;
    }
    return count;
}

// The entities of the schema with their direct supertype and own attributes.
std::vector<Entity> read_entities(const std::string& text, std::string& schema_name) {
    std::vector<Entity> entities;
    std::istringstream schema(text);
    for (std::string word; schema >> word;)
        if (word == "SCHEMA") {
            schema >> schema_name;
            if (!schema_name.empty() && schema_name.back() == ';') schema_name.pop_back();
            break;
        }
    for (size_t at = text.find("ENTITY"); at != std::string::npos; at = text.find("ENTITY", at + 1)) {
        if ((at > 0 && !is_space(text[at - 1])) || at + 6 >= text.size() || !is_space(text[at + 6])) continue;
        const size_t end = text.find("END_ENTITY", at);
        if (end == std::string::npos) break;
        const std::string declaration = text.substr(at + 6, end - at - 6);
        at = end;
        Entity e;
        std::istringstream in(declaration);
        in >> e.name;
        // The header runs to the first ';' after the name: SUPERTYPE OF (...) SUBTYPE OF (X);
        std::string header;
        if (!e.name.empty() && e.name.back() == ';') e.name.pop_back();
        else std::getline(in, header, ';');
        const size_t sub = header.find("SUBTYPE OF");
        if (sub != std::string::npos) {
            const size_t open = header.find('(', sub);
            const size_t close = header.find_first_of(",)", open);
            if (open != std::string::npos && close != std::string::npos) {
                std::string s = header.substr(open + 1, close - open - 1);
                s.erase(std::remove_if(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); }), s.end());
                e.supertype = s;
            }
        }
        const std::streamoff body = in.tellg();
        e.own_attributes = body < 0 ? 0 : count_attributes(declaration.substr(static_cast<size_t>(body)));
        entities.push_back(e);
    }
    return entities;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: ifc_schema SCHEMA.exp OUTPUT.cpp SYMBOL\n";
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
        std::cerr << "ifc_schema: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream buffer;
    buffer << file.rdbuf();
    std::string schema_name;
    const std::vector<Entity> entities = read_entities(strip_comments(buffer.str()), schema_name);
    if (entities.empty() || schema_name.empty()) {
        std::cerr << "ifc_schema: no schema or no entity in " << argv[1] << "\n";
        return 1;
    }

    std::map<std::string, const Entity*> by_upper;
    for (const Entity& e : entities) by_upper[upper(e.name)] = &e;
    // The entity and its supertypes, nearest first (a chain that loops is cut).
    auto lineage = [&](const Entity& e) {
        std::vector<const Entity*> chain;
        for (const Entity* cur = &e; cur && chain.size() < entities.size();) {
            chain.push_back(cur);
            auto it = by_upper.find(upper(cur->supertype));
            cur = it == by_upper.end() ? nullptr : it->second;
        }
        return chain;
    };
    auto is_object = [&](const Entity& e) {
        if (upper(e.name) == "IFCPROJECT") return true;
        for (const Entity* cur : lineage(e))
            if (upper(cur->name) == "IFCPRODUCT") return true;
        return false;
    };
    // The parameters of an instance: the explicit attributes of the entity and its supertypes.
    auto attributes = [&](const Entity& e) {
        size_t n = 0;
        for (const Entity* cur : lineage(e)) n += cur->own_attributes;
        return n;
    };

    std::ofstream out(argv[2], std::ios::binary);
    if (!out) {
        std::cerr << "ifc_schema: cannot write " << argv[2] << "\n";
        return 1;
    }
    size_t objects = 0;
    out << "// Generated by tools/ifc_schema from the EXPRESS schema " << schema_name << "; do not edit.\n"
        << "#include \"host/ifc/schema_tables.h\"\n\nnamespace host::ifc {\n\nnamespace {\n"
        << "const EntityInfo kEntities[] = {\n";
    for (const auto& [step, e] : by_upper) {
        const bool object = is_object(*e);
        objects += object;
        out << "    {\"" << step << "\", u\"" << e->name << "\", " << (object ? "true" : "false") << ", "
            << attributes(*e) << "},\n";
    }
    out << "};\n} // namespace\n\n"
        << "extern const SchemaTable " << argv[3] << " = {\"" << upper(schema_name) << "\", kEntities, "
        << by_upper.size() << "};\n\n} // namespace host::ifc\n";
    std::cout << schema_name << ": " << by_upper.size() << " entities, " << objects << " objects\n";
    return out ? 0 : 1;
}

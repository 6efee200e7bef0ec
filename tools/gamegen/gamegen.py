#!/usr/bin/env python3
"""Game-code generator.

Scans game source folders for the function markers (GAME_EVENT, GAME_SCRIPT,
GAME_ROOM, GAME_ROOM_CC) and for the names the code uses (v::, obj::, spr::,
snd::, rm::, bg::, fnt::, sh::, pth::, tl::, scr::, bi::), and writes into the
build tree:

  full mode (--registry game):
    <out>/game/gen/names.h          v::, resource, scr:: and bi:: names
    <out>/game/gen/engine_names.h   bv::, gv:: (built-in variable ids) and k:: (constants)
    <out>/<registry>_registry.cpp   functions, variable names, built-in and script
                                    cells, resource cells
    <out>/<registry>_objects.cpp    the object definition files (object.json) as text
  functions-only mode (--functions-only):
    <out>/<registry>_registry.cpp   the functions and kv_gen_<registry>_register()

Files are rewritten only when their text changes, so an unchanged scan
rebuilds nothing. Errors name the file and line and end the run with exit
code 1.
"""

import argparse
import json
import os
import re
import sys

EVENT_KINDS = [
    "Create", "Destroy", "Alarm", "Step", "Collision", "Keyboard", "Mouse", "Other", "Draw",
    "KeyPress", "KeyRelease", "Trigger", "CleanUp", "Gesture", "PreCreate",
]

# Resource namespaces and the kind number the API resolves them with.
RESOURCE_KINDS = [
    ("obj", "object"), ("spr", "sprite"), ("snd", "sound"), ("rm", "room"), ("bg", "background"),
    ("fnt", "font"), ("sh", "shader"), ("pth", "path"), ("tl", "timeline"),
]

CPP_KEYWORDS = set("""
alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
char32_t class compl concept const consteval constexpr constinit const_cast continue co_await
co_return co_yield decltype default delete do double dynamic_cast else enum explicit export
extern false float for friend goto if inline int long mutable namespace new noexcept not not_eq
nullptr operator or or_eq private protected public register reinterpret_cast requires return
short signed sizeof static static_assert static_cast struct switch template this thread_local
throw true try typedef typeid typename union unsigned using virtual void volatile wchar_t while
xor xor_eq
""".split())

IDENT = r"[A-Za-z_][A-Za-z0-9_]*"


class GenError(Exception):
    pass


def strip_comments_and_strings(text):
    """Blanks comments, string and character literals, keeping line breaks."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == "/" and i + 1 < n and text[i + 1] == "/":
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif c == "/" and i + 1 < n and text[i + 1] == "*":
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if m:
                end = text.find(")" + m.group(1) + '"', i)
                end = n if end < 0 else end + len(m.group(1)) + 2
                out.append(re.sub(r"[^\n]", " ", text[i:end]))
                i = end
            else:
                out.append(c)
                i += 1
        elif c == '"' or (c == "'" and not (i > 0 and text[i - 1].isalnum())):
            q = c
            j = i + 1
            while j < n and text[j] != q and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(q + " " * max(0, j - i - 2) + (q if j - i >= 2 else ""))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def line_of(text, pos):
    return text.count("\n", 0, pos) + 1


class Scan:
    def __init__(self):
        self.functions = {}  # name -> (kind, detail, location)
        self.uses = {ns: {} for ns in ["v", "scr", "bi"] + [k for k, _ in RESOURCE_KINDS]}
        self.object_files = []  # (relative path, text)

    def add_function(self, name, shape, where):
        if name in self.functions:
            raise GenError("%s: %s is defined twice (first at %s)" % (where, name, self.functions[name][2]))
        self.functions[name] = (shape, None, where)

    def use(self, ns, name, where):
        self.uses[ns].setdefault(name, where)


MARKER_EVENT = re.compile(r"\bGAME_EVENT\s*\(\s*([^,()]*?)\s*,\s*([^,()]*?)\s*,\s*([^,()]*?)\s*\)")
MARKER_SCRIPT = re.compile(r"\bGAME_SCRIPT\s*\(\s*([^,()]*?)\s*\)")
MARKER_ROOM = re.compile(r"\bGAME_ROOM\s*\(\s*([^,()]*?)\s*\)")
MARKER_ROOM_CC = re.compile(r"\bGAME_ROOM_CC\s*\(\s*([^,()]*?)\s*,\s*([^,()]*?)\s*\)")
USE = re.compile(r"(?:(?<=game::)|(?<![A-Za-z0-9_:]))(v|scr|bi|obj|spr|snd|rm|bg|fnt|sh|pth|tl)::(" + IDENT + ")")


def check_ident(value, what, where):
    if not re.fullmatch(IDENT, value):
        raise GenError("%s: %s must be a name, not '%s'" % (where, what, value))


def scan_source(scan, path, rel, text, markers_only):
    clean = strip_comments_and_strings(text)
    # Preprocessor lines (marker definitions among them, with their
    # continuation lines) are not markers.
    clean = re.sub(r"(?m)^[ \t]*#(?:[^\n]*\\\n)*[^\n]*", lambda m: re.sub(r"[^\n]", " ", m.group(0)), clean)
    for m in MARKER_EVENT.finditer(clean):
        where = "%s:%d" % (rel, line_of(clean, m.start()))
        obj, kind, sub = m.group(1), m.group(2), m.group(3)
        check_ident(obj, "the object of GAME_EVENT", where)
        if kind not in EVENT_KINDS:
            raise GenError("%s: unknown event kind '%s' (one of %s)" % (where, kind, ", ".join(EVENT_KINDS)))
        if kind == "Collision":
            if not re.fullmatch(IDENT, sub) or sub[0].isdigit():
                raise GenError("%s: a Collision event names the other object, not '%s'" % (where, sub))
        elif not re.fullmatch(r"0|[1-9]\d*", sub):
            raise GenError("%s: the sub-number of a %s event must be a number, not '%s'" % (where, kind, sub))
        scan.add_function("qvs_Object_%s_%s_%s" % (obj, kind, sub), "event", where)
    for m in MARKER_SCRIPT.finditer(clean):
        where = "%s:%d" % (rel, line_of(clean, m.start()))
        check_ident(m.group(1), "the script of GAME_SCRIPT", where)
        scan.add_function("qvs_Script_" + m.group(1), "script", where)
        scan.use("scr", m.group(1), where)
    for m in MARKER_ROOM.finditer(clean):
        where = "%s:%d" % (rel, line_of(clean, m.start()))
        check_ident(m.group(1), "the room of GAME_ROOM", where)
        scan.add_function("qvs_Room_%s_Create" % m.group(1), "event", where)
    for m in MARKER_ROOM_CC.finditer(clean):
        where = "%s:%d" % (rel, line_of(clean, m.start()))
        check_ident(m.group(1), "the room of GAME_ROOM_CC", where)
        if not re.fullmatch(r"0|[1-9]\d*", m.group(2)):
            raise GenError("%s: the creation-code number of GAME_ROOM_CC must be a number, not '%s'"
                           % (where, m.group(2)))
        scan.add_function("qvs_RoomCC_%s_%s_Create" % (m.group(1), int(m.group(2))), "event", where)
    if markers_only:
        return
    for m in USE.finditer(clean):
        scan.use(m.group(1), m.group(2), "%s:%d" % (rel, line_of(clean, m.start())))


def scan_roots(roots, markers_only, collect_objects):
    scan = Scan()
    files = []
    for root in roots:
        root = os.path.abspath(root)
        base = os.path.dirname(root)
        for d, dirs, names in os.walk(root):
            dirs.sort()
            for name in sorted(names):
                full = os.path.join(d, name)
                rel = os.path.relpath(full, base)
                if name.endswith((".cpp", ".h")):
                    files.append((full, rel))
                elif collect_objects and name == "object.json":
                    with open(full, encoding="utf-8") as f:
                        text = f.read()
                    try:
                        data = json.loads(text)
                    except ValueError as e:
                        raise GenError("%s: not valid JSON: %s" % (rel, e))
                    if not isinstance(data, dict) or "name" not in data:
                        raise GenError("%s: an object definition is one JSON object with a \"name\"" % rel)
                    scan.object_files.append((rel, data["name"], text))
    for full, rel in files:
        with open(full, encoding="utf-8") as f:
            scan_source(scan, full, rel, f.read(), markers_only)
    seen = {}
    for rel, name, _ in scan.object_files:
        if name in seen:
            raise GenError("%s: object %s is already defined in %s" % (rel, name, seen[name]))
        seen[name] = rel
    return scan


def direct_builtins(path):
    """Names of the reviewed built-ins bound straight to engine code."""
    if not path:
        return set()
    with open(path, encoding="utf-8") as f:
        clean = strip_comments_and_strings(f.read())
    return set(re.findall(r"\binline\s+Val\s+(" + IDENT + r")\s*\(\s*Ctx\s*&", clean))


def engine_builtin_variables(engine_dir):
    path = os.path.join(engine_dir, "core", "builtin_variables_list.cpp")
    with open(path, encoding="utf-8") as f:
        text = strip_comments_and_strings_keep_strings(f.read())
    lists = {}
    for name in ("kInstanceList", "kGlobalList", "kOsList"):
        m = re.search(r"\b" + name + r"\[\]\s*=\s*\{(.*?)\n\};", text, re.S)
        if not m:
            raise GenError("%s: list %s not found" % (path, name))
        lists[name] = re.findall(r'\{"(' + IDENT + r')"\s*,', m.group(1))
    expected = {"kInstanceList": 86, "kGlobalList": 118, "kOsList": 6}
    for name, count in expected.items():
        if len(lists[name]) != count:
            raise GenError("%s: %s has %d variables, expected %d" % (path, name, len(lists[name]), count))
    return lists["kInstanceList"], lists["kGlobalList"] + lists["kOsList"]


def strip_comments_and_strings_keep_strings(text):
    text = re.sub(r"//[^\n]*", "", text)
    return re.sub(r"/\*.*?\*/", "", text, flags=re.S)


def engine_constants(engine_dir):
    path = os.path.join(engine_dir, "core", "constants_builtin.cpp")
    with open(path, encoding="utf-8") as f:
        text = strip_comments_and_strings_keep_strings(f.read())
    rows = re.findall(r'\{"(' + IDENT + r')"\s*,\s*([-+0-9.eE]+)\s*,\s*(k\w+)\s*\}', text)
    if len(rows) < 100:
        raise GenError("%s: the constant table was not found" % path)
    values = {}
    order = []
    for name, value, _ in rows:
        if name in CPP_KEYWORDS or name in values:
            continue
        values[name] = value
        order.append(name)
    return [(n, values[n]) for n in order]


def write_if_changed(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)


HEADER_NOTE = "// Generated by tools/gamegen/gamegen.py from the game sources. Do not edit.\n"


def cpp_string(text):
    return json.dumps(text)


def function_declarations(functions):
    lines = []
    for name in sorted(functions):
        shape = functions[name][0]
        if shape == "script":
            lines.append("kv::RValue* %s(kv::CInstance* self, kv::CInstance* other, kv::RValue* result, int argc, "
                         "kv::RValue** args);" % name)
        else:
            lines.append("void %s(kv::CInstance* self, kv::CInstance* other);" % name)
    return lines


def function_rows(functions):
    rows = []
    for name in sorted(functions):
        if functions[name][0] == "script":
            rows.append("    {%s, nullptr, &::%s}," % (cpp_string(name), name))
        else:
            rows.append("    {%s, &::%s, nullptr}," % (cpp_string(name), name))
    return rows


def write_functions_only(args, scan):
    reg = args.registry
    lines = [HEADER_NOTE, "#include \"engine/runner/startup/compiled_game.h\"", ""]
    lines += function_declarations(scan.functions)
    lines += ["", "namespace {", "const kv::NamedCompiledFunction kFunctions[] = {"]
    lines += function_rows(scan.functions) or ["    {nullptr, nullptr, nullptr},"]
    lines += ["};", "}  // namespace", "",
              "// Registers the %d compiled functions of this folder with the runner." % len(scan.functions),
              "void kv_gen_%s_register() {" % reg,
              "  kv::CompiledGame_Register(kFunctions, static_cast<int>(sizeof kFunctions / sizeof kFunctions[0]));",
              "}", ""]
    write_if_changed(os.path.join(args.out, reg + "_registry.cpp"), "\n".join(lines))


def write_full(args, scan):
    reg = args.registry
    direct = direct_builtins(args.direct_builtins)
    bv, gv = engine_builtin_variables(args.engine_dir)
    builtin_names = set(bv) | set(gv)
    for name, where in scan.uses["v"].items():
        if name in builtin_names:
            raise GenError("%s: v::%s is a built-in variable; use bv::%s or gv::%s" % (where, name, name, name))
    variables = sorted(scan.uses["v"])
    scripts = sorted(scan.uses["scr"])
    builtins = sorted(n for n in scan.uses["bi"] if n not in direct)
    resources = [(ns, kind, sorted(scan.uses[ns])) for ns, kind in RESOURCE_KINDS]

    # --- names.h ---------------------------------------------------------------
    h = [HEADER_NOTE, "#pragma once", "#include \"game/core/api/name_support.h\"", "",
         "namespace kv::game {", ""]
    h.append("// Game variables: slot numbers of own and global variables.")
    h.append("namespace v {")
    for i, name in enumerate(variables):
        h.append("inline constexpr VarSlot %s{%d};" % (name, i))
    h.append("}  // namespace v")
    h.append("inline constexpr int kGameVariableCount = %d;" % len(variables))
    h.append("")
    h.append("namespace detail {")
    h.append("extern ScriptCell g_scriptCells[];")
    h.append("extern BuiltinIdRow g_builtinRows[];")
    for ns, kind, names in resources:
        if names:
            h.append("extern ResCell g_%sCells[];" % ns)
    h.append("}  // namespace detail")
    h.append("")
    for ns, kind, names in resources:
        h.append("// %s resources, resolved by name after the archive is loaded." % kind.capitalize())
        h.append("namespace %s {" % ns)
        for i, name in enumerate(names):
            h.append("inline ResCell& %s = detail::g_%sCells[%d];" % (name, ns, i))
        h.append("}  // namespace %s" % ns)
    h.append("")
    h.append("// Scripts, called directly (through their cell, so that tests can stand in).")
    h.append("namespace scr {")
    for i, name in enumerate(scripts):
        h.append("template <class... A>")
        h.append("inline Val %s(Ctx& c, const A&... a) { return detail::CallScript(c, detail::g_scriptCells[%d], a...); }"
                 % (name, i))
    h.append("}  // namespace scr")
    h.append("")
    h.append("// Built-in functions called through the dispatcher (ids bound by name at load).")
    h.append("namespace bi {")
    for i, name in enumerate(builtins):
        h.append("template <class... A>")
        h.append("inline Val %s(Ctx& c, const A&... a) { return detail::CallBuiltin(c, detail::g_builtinRows[%d], a...); }"
                 % (name, i))
    h.append("}  // namespace bi")
    h.append("")
    h.append("}  // namespace kv::game")
    h.append("")
    write_if_changed(os.path.join(args.out, "game", "gen", "names.h"), "\n".join(h))

    # --- engine_names.h ---------------------------------------------------------
    e = [HEADER_NOTE, "#pragma once", "#include \"game/core/api/name_support.h\"", "",
         "namespace kv::game {", "",
         "// Instance built-in variables with their fixed ids.", "namespace bv {"]
    for i, name in enumerate(bv):
        if name not in CPP_KEYWORDS:
            e.append("inline constexpr BuiltinVar %s{%d};" % (name, i))
    e += ["}  // namespace bv", "", "// Global built-in variables with their fixed ids.", "namespace gv {"]
    for i, name in enumerate(gv):
        if name not in CPP_KEYWORDS:
            e.append("inline constexpr BuiltinVar %s{%d};" % (name, len(bv) + i))
    e += ["}  // namespace gv", "", "// The engine's built-in constants (all reals).", "namespace k {"]
    constants = engine_constants(args.engine_dir)
    for name, value in constants:
        e.append("inline constexpr double %s = %s;" % (name, value))
    e += ["}  // namespace k", "", "namespace detail {",
          "// Every name above with its value or id, for the tests that check them against the engine.",
          "struct GeneratedNumber { const char* name; double value; };",
          "inline constexpr GeneratedNumber kBuiltinVariableIds[] = {"]
    for i, name in enumerate(bv + gv):
        if name not in CPP_KEYWORDS:
            e.append("    {%s, %d}," % (cpp_string(name), i))
    e += ["};", "inline constexpr GeneratedNumber kConstants[] = {"]
    for name, value in constants:
        e.append("    {%s, %s}," % (cpp_string(name), value))
    e += ["};", "}  // namespace detail", "", "}  // namespace kv::game", ""]
    write_if_changed(os.path.join(args.out, "game", "gen", "engine_names.h"), "\n".join(e))

    # --- registry ---------------------------------------------------------------
    r = [HEADER_NOTE, "#include \"game/core/api/registry.h\"", "#include \"game/gen/names.h\"", ""]
    r += function_declarations(scan.functions)
    r += ["", "namespace kv::game {", "namespace detail {", ""]
    r.append("ScriptCell g_scriptCells[] = {")
    for name in scripts:
        fn = "qvs_Script_" + name
        r.append("    {%s, %s}," % (cpp_string(name), ("&::" + fn) if fn in scan.functions else "nullptr"))
    r.append("    {nullptr, nullptr},")
    r.append("};")
    r.append("BuiltinIdRow g_builtinRows[] = {")
    for name in builtins:
        r.append("    {%s, -1}," % cpp_string(name))
    r.append("    {nullptr, -1},")
    r.append("};")
    for ns, kind, names in resources:
        if not names:
            continue
        r.append("ResCell g_%sCells[] = {" % ns)
        for name in names:
            r.append("    {%s, ResourceKind::k%s, -1}," % (cpp_string(name), kind.capitalize()))
        r.append("};")
    r += ["", "namespace {", "const NamedCompiledFunction kFunctions[] = {"]
    r += function_rows(scan.functions) or ["    {nullptr, nullptr, nullptr},"]
    r.append("};")
    r.append("const char* const kVariableNames[] = {")
    r += ["    %s," % cpp_string(n) for n in variables] or ["    nullptr,"]
    r.append("};")
    r.append("const ResourceGroup kResourceGroups[] = {")
    for ns, kind, names in resources:
        r.append("    {%s, %s, %d}," % (cpp_string(ns), ("g_%sCells" % ns) if names else "nullptr", len(names)))
    r.append("};")
    r.append("}  // namespace")
    r.append("")
    r.append("const GeneratedTables& Generated() {")
    r.append("  static const GeneratedTables tables = {")
    r.append("      kFunctions, %d," % len(scan.functions))
    r.append("      kVariableNames, %d," % len(variables))
    r.append("      g_scriptCells, %d," % len(scripts))
    r.append("      g_builtinRows, %d," % len(builtins))
    r.append("      kResourceGroups, %d," % len(resources))
    r.append("  };")
    r.append("  return tables;")
    r.append("}")
    r += ["", "}  // namespace detail", "}  // namespace kv::game", ""]
    write_if_changed(os.path.join(args.out, reg + "_registry.cpp"), "\n".join(r))

    # --- object definitions -----------------------------------------------------
    o = [HEADER_NOTE, "#include \"game/core/api/object_definitions.h\"", "", "namespace kv::game {", "namespace {",
         "const ObjectDefinitionText kDefinitions[] = {"]
    for rel, name, text in sorted(scan.object_files, key=lambda t: t[1]):
        o.append("    {%s, %s, %s}," % (cpp_string(name), cpp_string(rel), cpp_string(text)))
    o.append("    {nullptr, nullptr, nullptr},")
    o += ["};", "}  // namespace", "",
          "const ObjectDefinitionText* ObjectDefinitions(int* count) {",
          "  *count = %d;" % len(scan.object_files),
          "  return kDefinitions;", "}", "", "}  // namespace kv::game", ""]
    write_if_changed(os.path.join(args.out, reg + "_objects.cpp"), "\n".join(o))


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--root", action="append", required=True, help="folder to scan (repeatable)")
    p.add_argument("--out", required=True, help="output folder in the build tree")
    p.add_argument("--registry", required=True, help="registry name (a C identifier)")
    p.add_argument("--functions-only", action="store_true", help="only the functions of the markers")
    p.add_argument("--engine-dir", help="the engine folder (built-in variables and constants)")
    p.add_argument("--direct-builtins", help="header of the built-ins bound straight to engine code")
    p.add_argument("--stamp", help="file touched after every successful run")
    args = p.parse_args(argv)
    if not re.fullmatch(IDENT, args.registry):
        p.error("--registry must be a C identifier")
    if not args.functions_only and not args.engine_dir:
        p.error("--engine-dir is needed unless --functions-only")
    try:
        scan = scan_roots(args.root, args.functions_only, not args.functions_only)
        if args.functions_only:
            write_functions_only(args, scan)
        else:
            write_full(args, scan)
    except GenError as e:
        sys.stderr.write("gamegen: error: %s\n" % e)
        return 1
    except OSError as e:
        sys.stderr.write("gamegen: error: %s\n" % e)
        return 1
    if args.stamp:
        os.makedirs(os.path.dirname(os.path.abspath(args.stamp)), exist_ok=True)
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/env python3
"""Tests of the game-code generator on small fixture trees: what it finds,
what it refuses (with file and line), what it rewrites when one name is
added, and (with a compiler at hand) that a wrong argument count of a
built-in fails the compile at the caller's line."""

import io
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import gamegen  # noqa: E402

BUILTINS = "abs\t1\t1\ninstance_create\t3\t0\npoint_distance\t4\t1\nmax\t-1\t1\nshow_debug_message\t1\t0\n"


class Fixture(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.project = self.tmp.name
        self.out = os.path.join(self.project, "out")
        os.makedirs(os.path.join(self.project, "game"))
        os.makedirs(os.path.join(self.project, "tests", "game"))
        self.builtins = os.path.join(self.project, "builtins.txt")
        with open(self.builtins, "w", encoding="utf-8") as f:
            f.write(BUILTINS)
        self.warnings = []

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, rel, text):
        path = os.path.join(self.project, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    def run_gen(self):
        args = ["--root", os.path.join(self.project, "game"), "--test-root", os.path.join(self.project, "tests", "game"),
                "--project-root", self.project, "--out", self.out, "--registry", "game",
                "--engine-dir", os.path.join(ROOT, "engine"), "--builtins", self.builtins]
        err = io.StringIO()
        saved, sys.stderr = sys.stderr, err
        try:
            rc = gamegen.main(args, warn=self.warnings.append)
        finally:
            sys.stderr = saved
        self.stderr = err.getvalue()
        return rc

    def read(self, rel):
        with open(os.path.join(self.out, rel), encoding="utf-8") as f:
            return f.read()

    def outputs(self):
        """Every output file with its text."""
        found = {}
        for d, _, names in os.walk(self.out):
            for n in names:
                p = os.path.join(d, n)
                with open(p, encoding="utf-8") as f:
                    found[os.path.relpath(p, self.out)] = (f.read(), os.stat(p).st_mtime_ns)
        return found


class NamesAndOutputs(Fixture):
    def test_markers_and_per_file_names(self):
        self.write("game/a/step.cpp", """
            // GAME_EVENT(obj_in_comment, Step, 0) and v::commentVar are not code
            const char* t = "v::stringVar GAME_SCRIPT(scr_text)";
            #include "game/a/shared.h"
            GAME_EVENT(obj_player, Step, 0) { c[v::hp] = bi::abs(c, obj::obj_wall); scr::scr_hit(c); }
            GAME_EVENT(obj_barrel, Collision, obj_player) { kv::game::v::hp; }
            GAME_ROOM(room_title) {}
            GAME_ROOM_CC(room_title, 2713) {}
            """)
        self.write("game/a/shared.h", "inline void Shared(Ctx& c) { c[v::sharedVar] = spr::spr_hit; }\n")
        self.write("game/b/scripts.cpp", "GAME_SCRIPT(scr_hit) { c[v::other] = 1; return Val(); }\n")
        self.write("game/a/obj_wall/object.json", '{ "name": "obj_wall", "depth": 3 }')
        self.write("game/a/resources.json", '{ "objects": ["obj_player", "obj_barrel"], "sprites": ["spr_hit"] }')
        self.assertEqual(self.run_gen(), 0, self.stderr)
        registry = self.read("game_registry.cpp")
        for fn in ["qvs_Object_obj_player_Step_0", "qvs_Object_obj_barrel_Collision_obj_player", "qvs_Script_scr_hit",
                   "qvs_Room_room_title_Create", "qvs_RoomCC_room_title_2713_Create"]:
            self.assertIn('"%s"' % fn, registry)
        step = self.read("names/game/a/step.cpp.h")
        # Its own names and those of the header it includes, nothing else.
        for decl in ["extern const VarSlot hp;", "extern const VarSlot sharedVar;", "extern ResCell& obj_wall;",
                     "extern ResCell& spr_hit;", "extern ScriptCell& scr_hit;"]:
            self.assertIn(decl, step)
        self.assertNotIn("commentVar", step)
        self.assertNotIn("stringVar", step)
        self.assertNotIn(" other;", step)
        self.assertRegex(step, r"inline Val abs\(detail::At c, const A0& a0\)")
        self.assertIn("extern const VarSlot other;", self.read("names/game/b/scripts.cpp.h"))
        # Slots are numbered in the registry only.
        self.assertNotRegex(step, r"VarSlot \w+\{\d+\}")
        self.assertIn('"obj_wall"', self.read("game_objects.cpp"))

    def test_builtin_wrappers_take_the_engines_argument_counts(self):
        self.write("game/a.cpp", """GAME_EVENT(obj_p, Step, 0) {
            bi::max(c, 1, 2, 3); bi::point_distance(c, 0, 0, 1, 1); bi::instance_create(c, 0, 0, 1); }""")
        self.write("game/resources.json", '{ "objects": ["obj_p"] }')
        self.assertEqual(self.run_gen(), 0, self.stderr)
        h = self.read("names/game/a.cpp.h")
        self.assertIn("template <GameValue... A>\ninline Val max(detail::At c, const A&... a)", h)
        self.assertIn("inline Val point_distance(detail::At c, const A0& a0, const A1& a1, const A2& a2, const A3& a3)", h)

    def test_names_only_tests_use_get_slots_after_the_games(self):
        self.write("game/a.cpp", "GAME_EVENT(obj_p, Step, 0) { c[v::hp] = 1; c[v::zeta] = 2; }\n")
        self.write("game/resources.json", '{ "objects": ["obj_p"] }')
        self.write("tests/game/t.cpp", "void T(Ctx& c) { c[v::hp] = 3; c[v::probe] = 4; }\n")
        self.assertEqual(self.run_gen(), 0, self.stderr)
        self.assertIn("extern const VarSlot hp{0};", self.read("game_registry.cpp"))
        self.assertIn("extern const VarSlot zeta{1};", self.read("game_registry.cpp"))
        tests = self.read("game_tests_registry.cpp")
        self.assertIn("extern const VarSlot probe{2};", tests)
        self.assertNotIn("hp{", tests)
        self.assertIn("extern const VarSlot probe;", self.read("names/tests/game/t.cpp.h"))

    def test_adding_a_name_rewrites_only_that_files_header_and_the_registry(self):
        self.write("game/a.cpp", "GAME_EVENT(obj_p, Step, 0) { c[v::hp] = 1; }\n")
        self.write("game/b.cpp", "GAME_EVENT(obj_p, Step, 1) { c[v::runSpeed] = 1; }\n")
        self.write("game/resources.json", '{ "objects": ["obj_p"] }')
        self.assertEqual(self.run_gen(), 0, self.stderr)
        before = self.outputs()
        self.write("game/b.cpp", "GAME_EVENT(obj_p, Step, 1) { c[v::runSpeed] = 1; c[v::brandNew] = 2; }\n")
        self.assertEqual(self.run_gen(), 0, self.stderr)
        after = self.outputs()
        changed = sorted(k for k in after if before.get(k) != after[k])
        self.assertEqual(changed, ["game_registry.cpp", "names/game/b.cpp.h"])

    def test_unchanged_scan_rewrites_nothing(self):
        self.write("game/a.cpp", "GAME_EVENT(obj_p, Step, 0) { c[v::hp] = 1; }\n")
        self.write("game/resources.json", '{ "objects": ["obj_p"] }')
        self.assertEqual(self.run_gen(), 0, self.stderr)
        before = self.outputs()
        self.assertEqual(self.run_gen(), 0, self.stderr)
        self.assertEqual(self.outputs(), before)

    def test_declared_scripts_nobody_wrote_run_as_stubs(self):
        self.write("game/a.cpp", "GAME_EVENT(obj_p, Step, 0) { scr::scr_later(c, 1); }\n")
        self.write("game/resources.json", '{ "objects": ["obj_p"], "scripts": ["scr_later"] }')
        self.assertEqual(self.run_gen(), 0, self.stderr)
        self.assertEqual(len(self.warnings), 1)
        self.assertIn("game/a.cpp:1: warning: scr::scr_later is declared but not written yet", self.warnings[0])
        self.assertEqual(self.read("stubs.txt"), "scr_later\tgame/a.cpp:1\n")
        self.assertIn('{"scr_later", &stubs::scr_later}', self.read("game_registry.cpp"))

    def test_stages_marked_as_stubs_are_listed(self):
        self.write("game/a.cpp", "GAME_EVENT(obj_p, Create, 0) {\n  GAME_STUB(later_stage);\n}\n")
        self.write("game/b.cpp", "// GAME_STUB(in_a_comment)\nGAME_EVENT(obj_p, Step, 0) { GAME_STUB(other); }\n")
        self.write("tests/game/t.cpp", "void F(Ctx& c) { GAME_STUB(test_only); }\n")
        self.write("game/resources.json", '{ "objects": ["obj_p"] }')
        self.assertEqual(self.run_gen(), 0, self.stderr)
        self.assertEqual(len(self.warnings), 2, self.warnings)
        self.assertIn("game/a.cpp:2: warning: stage later_stage is not written yet", self.warnings[0])
        self.assertEqual(self.read("stubs.txt"), "stage later_stage\tgame/a.cpp:2\nstage other\tgame/b.cpp:2\n")

    def test_a_stage_stub_names_its_stage(self):
        self.write("game/a.cpp", "GAME_EVENT(obj_p, Create, 0) { GAME_STUB(not a name); }\n")
        self.write("game/resources.json", '{ "objects": ["obj_p"] }')
        self.assertEqual(self.run_gen(), 1)
        self.assertIn("game/a.cpp:1: the stage of GAME_STUB must be a name", self.stderr)

    def test_writes_count_in_every_form(self):
        self.write("game/a.cpp", """GAME_EVENT(obj_p, Step, 0) {
            c[v::a] = 1; c[v::b] += 1; ++c[v::c2]; c[v::d]++; global[v::e][3] = 1; inst(c, k::other)[v::f] = 2;
            c[v::g].at(1, 2) = 3; Val x = c[v::a] + c[v::b] + c[v::c2] + c[v::d] + global[v::e] + c[v::f] + c[v::g]
                + c[v::field] + global[v::declaredGlobal]; }""")
        self.write("game/p/object.json", '{ "name": "obj_p", "fields": { "field": 0 } }')
        self.write("game/resources.json", '{ "globals": ["declaredGlobal"] }')
        self.assertEqual(self.run_gen(), 0, self.stderr)

    def test_a_keyword_variable_is_written_with_a_trailing_underscore(self):
        self.write("game/a.cpp", "GAME_EVENT(obj_p, Step, 0) { Val k = c[v::class_] + c[v::default_]; }\n")
        self.write("game/p/object.json", '{ "name": "obj_p", "fields": { "class": -1 } }')
        self.write("game/b.cpp", "GAME_EVENT(obj_p, Step, 1) { c[v::default_] = 2; }\n")
        self.assertEqual(self.run_gen(), 0, self.stderr)
        registry = self.read("game_registry.cpp")
        self.assertIn("extern const VarSlot class_{0};", registry)
        self.assertIn("extern const VarSlot default_{1};", registry)
        self.assertIn('    "class",', registry)
        self.assertIn('    "default",', registry)
        self.assertIn("extern const VarSlot class_;", self.read("names/game/a.cpp.h"))

    def test_an_unwritten_keyword_variable_is_named_as_the_game_names_it(self):
        self.write("game/a.cpp", "GAME_EVENT(obj_p, Step, 0) { Val k = c[v::class_]; }\n")
        self.write("game/resources.json", '{ "objects": ["obj_p"] }')
        self.assertEqual(self.run_gen(), 1)
        self.assertIn("game/a.cpp:1: v::class is read but never written", self.stderr)


class Refusals(Fixture):
    CASES = [
        ("misspelt variable", "GAME_EVENT(obj_p, Step, 0) { c[v::hp] = 1; Val x = c[v::hpp]; }",
         "game/a.cpp:1: v::hpp is read but never written"),
        ("misspelt built-in", "GAME_EVENT(obj_p, Step, 0) {\n bi::instance_craete(c, 0, 0, 1); }",
         "game/a.cpp:2: bi::instance_craete is not a built-in function of the engine"),
        ("unknown object", "GAME_EVENT(obj_p, Step, 0) { Val o = obj::obj_plaer; }",
         "game/a.cpp:1: obj::obj_plaer is not a object of the game"),
        ("unknown sprite", "GAME_EVENT(obj_p, Step, 0) { Val s = spr::spr_nothing; }",
         "game/a.cpp:1: spr::spr_nothing is not a sprite of the game"),
        ("unknown script", "GAME_EVENT(obj_p, Step, 0) { scr::scr_typo(c); }",
         "game/a.cpp:1: scr::scr_typo is not a script of the game"),
        ("built-in variable as v::", "GAME_EVENT(obj_p, Step, 0) { c[v::x] = 1; }",
         "game/a.cpp:1: v::x is a built-in variable"),
        ("marker twice", "GAME_EVENT(obj_p, Step, 0) {}\nGAME_EVENT(obj_p, Step, 0) {}",
         "game/a.cpp:2: qvs_Object_obj_p_Step_0 is defined twice (first at game/a.cpp:1)"),
        ("unknown event kind", "GAME_EVENT(obj_p, Stepp, 0) {}", "game/a.cpp:1: unknown event kind 'Stepp'"),
        ("collision by number", "GAME_EVENT(obj_p, Collision, 3) {}", "a Collision event names the other object"),
        ("malformed sub-number", "GAME_EVENT(obj_p, Alarm, x) {}", "the sub-number of a Alarm event must be a number"),
    ]

    def test_each_refusal_names_file_and_line(self):
        for name, code, expected in self.CASES:
            with self.subTest(name):
                self.write("game/a.cpp", code)
                self.write("game/resources.json", '{ "objects": ["obj_p"] }')
                self.assertEqual(self.run_gen(), 1)
                self.assertIn(expected, self.stderr)

    def test_definition_files(self):
        cases = [
            ("game/p/object.json", "{ nope", "game/p/object.json: not valid JSON"),
            ("game/p/object.json", '{ "depth": 1 }', "one JSON object with a \"name\""),
            ("game/r.room.json", '{ "name": "room_x", "instances": [{"object": "obj_p", "id": 5}] }',
             "instance ids start at 100000"),
            ("game/r.room.json", '{ "name": "room_x", "instances": [{"object": "obj_p", "id": 100001},'
             ' {"object": "obj_p", "id": 100001}] }', "instance id 100001 is placed twice in room room_x"),
            ("game/resources.json", '{ "colours": [] }', "unknown list \"colours\""),
        ]
        for rel, text, expected in cases:
            with self.subTest(expected):
                shutil.rmtree(os.path.join(self.project, "game"))
                self.write(rel, text)
                self.assertEqual(self.run_gen(), 1)
                self.assertIn(expected, self.stderr)

    def test_all_unwritten_variables_are_listed_together(self):
        self.write("game/a.cpp", "GAME_EVENT(obj_p, Step, 0) { Val a = c[v::one];\n Val b = c[v::two]; }")
        self.write("game/resources.json", '{ "objects": ["obj_p"] }')
        self.assertEqual(self.run_gen(), 1)
        self.assertIn("game/a.cpp:1: v::one is read", self.stderr)
        self.assertIn("game/a.cpp:2: v::two is read", self.stderr)


@unittest.skipUnless(os.environ.get("KV_GAMEGEN_CXX"), "needs the compiler and include folders (CTest gives them)")
class WrongArgumentCount(Fixture):
    def test_a_wrong_argument_count_fails_the_compile_at_the_callers_line(self):
        source = "#include \"game/core/api/api.h\"\nusing namespace kv::game;\n" \
                 "GAME_EVENT(obj_p, Step, 0) {\n  c[v::d] = bi::abs(c, 0, 3);\n}\n"
        self.write("game/a.cpp", source)
        self.write("game/resources.json", '{ "objects": ["obj_p"] }')
        self.assertEqual(self.run_gen(), 0, self.stderr)
        cxx = os.environ["KV_GAMEGEN_CXX"].split(";")
        includes = [a for inc in os.environ.get("KV_GAMEGEN_INCLUDES", "").split(";") if inc for a in ("-I", inc)]
        cmd = cxx + ["-std=c++20", "-fsyntax-only", "-I", ROOT, "-I", self.out] + includes + [
            "-include", os.path.join(self.out, "names", "game", "a.cpp.h"), os.path.join(self.project, "game", "a.cpp")]
        done = subprocess.run(cmd, capture_output=True, text=True)
        self.assertNotEqual(done.returncode, 0)
        self.assertRegex(done.stderr, r"game/a\.cpp:4:\d+: error: no matching function for call to .abs"
                                      )


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""Tests of the game-code generator: what it finds, what it refuses, and
that an unchanged scan rewrites nothing."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import gamegen  # noqa: E402


class GameGenTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.src = os.path.join(self.tmp.name, "game")
        self.out = os.path.join(self.tmp.name, "out")
        os.makedirs(self.src)

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, rel, text):
        path = os.path.join(self.src, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    def run_gen(self, *extra):
        args = ["--root", self.src, "--out", self.out, "--registry", "game"] + list(extra)
        if "--functions-only" not in extra:
            args += ["--engine-dir", os.path.join(ROOT, "engine")]
        return gamegen.main(args)

    def read(self, rel):
        with open(os.path.join(self.out, rel), encoding="utf-8") as f:
            return f.read()

    def test_markers_and_names_in_use(self):
        self.write("a/step.cpp", """
            // GAME_EVENT(obj_in_comment, Step, 0) and v::commentVar are not code
            const char* t = "v::stringVar GAME_SCRIPT(scr_text)";
            GAME_EVENT(obj_player, Step, 0) { c[v::hp] = bi::abs(c, obj::obj_wall); scr::scr_hit(c); }
            GAME_EVENT(obj_barrel, Collision, obj_player) { kv::game::v::qualified; }
            GAME_SCRIPT(scr_hit) { return Val(spr::spr_hit); }
            GAME_ROOM(room_title) {}
            GAME_ROOM_CC(room_title, 2713) {}
            """)
        self.write("a/obj_wall/object.json", '{ "name": "obj_wall", "depth": 3 }')
        self.assertEqual(self.run_gen(), 0)
        names = self.read("game/gen/names.h")
        registry = self.read("game_registry.cpp")
        for fn in ["qvs_Object_obj_player_Step_0", "qvs_Object_obj_barrel_Collision_obj_player", "qvs_Script_scr_hit",
                   "qvs_Room_room_title_Create", "qvs_RoomCC_room_title_2713_Create"]:
            self.assertIn('"%s"' % fn, registry)
        self.assertIn("VarSlot hp{0}", names)
        self.assertIn("VarSlot qualified{1}", names)
        self.assertIn("obj_wall = detail::g_objCells[0]", names)
        self.assertIn("spr_hit", names)
        self.assertIn("Val scr_hit(", names)
        self.assertIn("Val abs(", names)
        for absent in ["commentVar", "stringVar", "scr_text", "obj_in_comment"]:
            self.assertNotIn(absent, names + registry)
        self.assertIn("obj_wall", self.read("game_objects.cpp"))
        engine = self.read("game/gen/engine_names.h")
        self.assertIn("BuiltinVar x{0}", engine)
        self.assertIn("double noone = -4", engine)

    def test_refusals(self):
        cases = [
            ("GAME_EVENT(obj_a, Step, 0) {}\nGAME_EVENT(obj_a, Step, 0) {}", "defined twice"),
            ("GAME_EVENT(obj_a, Stepp, 0) {}", "unknown event kind"),
            ("GAME_EVENT(obj_a, Collision, 12) {}", "names the other object"),
            ("GAME_EVENT(obj_a, Alarm, x) {}", "must be a number"),
            ("GAME_ROOM_CC(room_a, 07) {}", "must be a number"),
            ("void f() { c[v::x] = 1; }", "is a built-in variable"),
        ]
        for text, message in cases:
            with self.subTest(text=text):
                self.write("bad.cpp", text)
                err = io.StringIO()
                with contextlib.redirect_stderr(err):
                    rc = self.run_gen()
                self.assertEqual(rc, 1)
                self.assertIn(message, err.getvalue())
                self.assertIn("bad.cpp:", err.getvalue())

    def test_unchanged_scan_rewrites_nothing(self):
        self.write("e.cpp", "GAME_EVENT(obj_a, Create, 0) { c[v::a]; }")
        self.assertEqual(self.run_gen(), 0)
        path = os.path.join(self.out, "game", "gen", "names.h")
        os.utime(path, (1, 1))
        self.assertEqual(self.run_gen(), 0)
        self.assertEqual(os.stat(path).st_mtime, 1)
        self.write("e.cpp", "GAME_EVENT(obj_a, Create, 0) { c[v::a]; c[v::b]; }")
        self.assertEqual(self.run_gen(), 0)
        self.assertNotEqual(os.stat(path).st_mtime, 1)

    def test_functions_only(self):
        self.write("demo.cpp", "GAME_EVENT(obj_mover, Step, 0) { c[v::anything]; }\nGAME_ROOM(room_end) {}")
        self.assertEqual(self.run_gen("--functions-only"), 0)
        registry = self.read("game_registry.cpp")
        self.assertIn("void kv_gen_game_register()", registry)
        self.assertIn('"qvs_Room_room_end_Create"', registry)
        self.assertFalse(os.path.exists(os.path.join(self.out, "game", "gen", "names.h")))


if __name__ == "__main__":
    unittest.main()

// The library's debug drawing and the per-body outline drawing.
#include "engine/world/physics/physics_debug_draw.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/world/physics/physics_joints.h"
#include "engine/world/physics/physics_object.h"
#include "engine/world/physics/physics_world.h"

namespace kv {

PhysicsDrawHooks& Physics_DrawHooks() {
  static PhysicsDrawHooks hooks;
  return hooks;
}

namespace {

// The library draws through this: metres become pixels, its colours script
// colours (each part x 256, so a part of 1.0 wraps to 0).
class CPhysicsDebugRender : public b2Draw {
 public:
  CPhysicsDebugRender(const PhysicsDrawHooks& hooks, float factor) : h_(hooks), f_(factor) {}

  void DrawPolygon(const b2Vec2* v, int32 n, const b2Color& c) override {
    Colour(c);
    for (int32 i = 0; i < n; ++i) Line(v[i], v[(i + 1) % n]);
  }
  void DrawSolidPolygon(const b2Vec2* v, int32 n, const b2Color& c) override {
    Colour(c);
    for (int32 i = 2; i < n; ++i) {
      h_.triangle(v[0].x * f_, v[0].y * f_, v[i - 1].x * f_, v[i - 1].y * f_, v[i].x * f_, v[i].y * f_, false);
    }
  }
  void DrawCircle(const b2Vec2& centre, float radius, const b2Color& c) override {
    Colour(c);
    Ellipse(centre, radius, true);
  }
  void DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2&, const b2Color& c) override {
    Colour(c);
    Ellipse(centre, radius, false);
  }
  void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& c) override {
    Colour(c);
    Line(p1, p2);
  }
  void DrawTransform(const b2Transform& xf) override {
    constexpr float kAxis = 0.4f;
    h_.setColour(0x0000FF);
    Line(xf.p, xf.p + kAxis * xf.q.GetXAxis());
    h_.setColour(0xFF0000);
    Line(xf.p, xf.p + kAxis * xf.q.GetYAxis());
  }
  // The library marks the ends of two-sided edges with points; the
  // engine's debug view draws the edge alone.
  void DrawPoint(const b2Vec2&, float, const b2Color&) override {}

 private:
  void Colour(const b2Color& c) {
    h_.setColour(h_.makeColour(static_cast<int32_t>(c.r * 256), static_cast<int32_t>(c.g * 256),
                               static_cast<int32_t>(c.b * 256)));
  }
  void Line(const b2Vec2& a, const b2Vec2& b) { h_.line(a.x * f_, a.y * f_, b.x * f_, b.y * f_); }
  void Ellipse(const b2Vec2& c, float r, bool outline) {
    h_.ellipse((c.x - r) * f_, (c.y - r) * f_, (c.x + r) * f_, (c.y + r) * f_, outline);
  }

  const PhysicsDrawHooks& h_;
  float f_;
};

bool HooksReady(const PhysicsDrawHooks& h) { return h.setColour && h.line && h.triangle && h.ellipse && h.makeColour; }

}  // namespace

void PhysicsWorld_DrawDebug(CPhysicsWorld& world, uint32_t gameFlags) {
  const PhysicsDrawHooks& hooks = Physics_DrawHooks();
  if (!HooksReady(hooks)) return;
  uint32_t flags = 0;
  if (gameFlags & 1) flags |= b2Draw::e_shapeBit;
  if (gameFlags & 2) flags |= b2Draw::e_jointBit;
  if (gameFlags & 4) flags |= b2Draw::e_centerOfMassBit;
  if (gameFlags & 8) flags |= b2Draw::e_aabbBit;
  if (flags == 0 && !(gameFlags & 64)) return;
  CPhysicsDebugRender render(hooks, 1.0f / world.scale);
  render.SetFlags(flags);
  world.World().SetDebugDraw(&render);
  world.World().DebugDraw();
  world.World().SetDebugDraw(nullptr);
  // This library version leaves its broad-phase pairs undrawn: a line
  // between the boxes' centres of every contact's two fixtures.
  if (gameFlags & 64) {
    const b2Color colour(0.3f, 0.9f, 0.9f);
    for (b2Contact* c = world.World().GetContactList(); c; c = c->GetNext()) {
      const b2Vec2 a = c->GetFixtureA()->GetAABB(c->GetChildIndexA()).GetCenter();
      const b2Vec2 b = c->GetFixtureB()->GetAABB(c->GetChildIndexB()).GetCenter();
      render.DrawSegment(a, b, colour);
    }
  }
}

void PhysicsObject_DebugDraw(const CPhysicsObject& object, float factor) {
  const PhysicsDrawHooks& h = Physics_DrawHooks();
  if (!HooksReady(h)) return;
  const b2Body* body = object.Body();
  const b2Vec2 at = body->GetPosition();
  const b2Rot turn(body->GetAngle());
  for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    const b2Shape* shape = f->GetShape();
    if (shape->GetType() == b2Shape::e_circle) {
      const float r = shape->m_radius;
      h.ellipse((at.x - r) * factor, (at.y - r) * factor, (at.x + r) * factor, (at.y + r) * factor, true);
    } else if (shape->GetType() == b2Shape::e_polygon) {
      const auto* poly = static_cast<const b2PolygonShape*>(shape);
      for (int32 i = 0; i < poly->m_count; ++i) {
        const b2Vec2 a = at + b2Mul(turn, poly->m_vertices[i]);
        const b2Vec2 b = at + b2Mul(turn, poly->m_vertices[(i + 1) % poly->m_count]);
        h.line(a.x * factor, a.y * factor, b.x * factor, b.y * factor);
      }
    }
  }
  for (const b2JointEdge* e = const_cast<b2Body*>(body)->GetJointList(); e; e = e->next) {
    b2Joint* j = e->joint;
    const CPhysicsJoint* entry = PhysicsJoint_FindByJoint(j);
    if (!entry) continue;
    const b2Vec2 a = factor * j->GetAnchorA();
    switch (entry->kind) {
      case PhysicsJointKind::kRevolute:
        h.line(a.x - 2, a.y - 2, a.x + 2, a.y + 2);
        h.line(a.x - 2, a.y + 2, a.x + 2, a.y - 2);
        break;
      case PhysicsJointKind::kPrismatic:
        h.line(a.x, a.y, at.x * factor, at.y * factor);
        break;
      case PhysicsJointKind::kDistance: {
        const b2Vec2 b = factor * j->GetAnchorB();
        h.line(a.x, a.y, b.x, b.y);
        break;
      }
      case PhysicsJointKind::kPulley: {
        const auto* p = static_cast<const b2PulleyJoint*>(j);
        const bool isA = j->GetBodyA() == body;
        const b2Vec2 anchor = factor * (isA ? j->GetAnchorA() : j->GetAnchorB());
        const b2Vec2 ground = factor * (isA ? p->GetGroundAnchorA() : p->GetGroundAnchorB());
        const b2Vec2 ga = factor * p->GetGroundAnchorA(), gb = factor * p->GetGroundAnchorB();
        h.line(anchor.x, anchor.y, ground.x, ground.y);
        h.line(ga.x, ga.y, gb.x, gb.y);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace kv

#include "engine/world/physics/particles/particle_shape_distance.h"

#include <cmath>

namespace kv {
namespace {

// The segment a..b: distance and the direction from it to p.
void SegmentDistance(const b2Vec2& a, const b2Vec2& b, const b2Vec2& p, float* distance, b2Vec2* normal) {
  const b2Vec2 ab = b - a;
  const float len2 = ab.LengthSquared();
  float t = len2 > 0 ? b2Dot(p - a, ab) / len2 : 0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  const b2Vec2 d = p - (a + t * ab);
  const float len = d.Length();
  *distance = len;
  if (len > b2_epsilon) {
    *normal = (1 / len) * d;
  } else {
    *normal = b2Vec2(-ab.y, ab.x);  // on the segment: its left side
    normal->Normalize();
  }
}

}  // namespace

bool ParticleShape_Distance(const b2Shape& shape, const b2Transform& xf, const b2Vec2& p, int32_t child,
                            float* distance, b2Vec2* normal) {
  switch (shape.GetType()) {
    case b2Shape::e_circle: {
      const auto& c = static_cast<const b2CircleShape&>(shape);
      const b2Vec2 d = p - b2Mul(xf, c.m_p);
      const float len = d.Length();
      *distance = len - c.m_radius;
      *normal = len > b2_epsilon ? (1 / len) * d : b2Vec2(0, -1);
      return true;
    }
    case b2Shape::e_polygon: {
      const auto& poly = static_cast<const b2PolygonShape&>(shape);
      const b2Vec2 local = b2MulT(xf, p);
      // Inside: the nearest face; outside: the nearest edge.
      float deepest = -b2_maxFloat;
      b2Vec2 faceNormal(0, -1);
      for (int32_t i = 0; i < poly.m_count; ++i) {
        const float s = b2Dot(poly.m_normals[i], local - poly.m_vertices[i]);
        if (s > deepest) {
          deepest = s;
          faceNormal = poly.m_normals[i];
        }
      }
      if (deepest <= 0) {
        *distance = deepest;
        *normal = b2Mul(xf.q, faceNormal);
        return true;
      }
      float best = b2_maxFloat;
      b2Vec2 bestNormal(0, -1);
      for (int32_t i = 0; i < poly.m_count; ++i) {
        float d;
        b2Vec2 n;
        SegmentDistance(poly.m_vertices[i], poly.m_vertices[(i + 1) % poly.m_count], local, &d, &n);
        if (d < best) {
          best = d;
          bestNormal = n;
        }
      }
      *distance = best;
      *normal = b2Mul(xf.q, bestNormal);
      return true;
    }
    case b2Shape::e_edge: {
      const auto& e = static_cast<const b2EdgeShape&>(shape);
      SegmentDistance(b2Mul(xf, e.m_vertex1), b2Mul(xf, e.m_vertex2), p, distance, normal);
      return true;
    }
    case b2Shape::e_chain: {
      const auto& c = static_cast<const b2ChainShape&>(shape);
      b2EdgeShape e;
      c.GetChildEdge(&e, child);
      SegmentDistance(b2Mul(xf, e.m_vertex1), b2Mul(xf, e.m_vertex2), p, distance, normal);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace kv

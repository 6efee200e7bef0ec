// The physics world's particles: liquid-like particles that collide with
// each other and with the world's fixtures, in groups filled into shapes or
// made one by one. This is the project's own particle system, written to
// behave as the particle layer the game's physics was made with: the same
// flags, group flags, settings, lattice and solver stages (gravity,
// pressure, damping, viscosity, powder, surface tension, solid and rigid
// groups, springs, colour mixing, walls, collisions with bodies). Elastic
// particles are held by the same springs as spring particles (no triads).
//
// Particles live in parallel buffers indexed 0 .. count - 1; a group's
// particles are one contiguous range. Destroyed particles are marked as
// zombies and removed at the start of the next step, after which indices
// shift down. All lengths are metres. Main thread only.
#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace kv {

// Particle flags.
enum : uint32_t {
  kParticleWater = 0,
  kParticleZombie = 1u << 1,
  kParticleWall = 1u << 2,
  kParticleSpring = 1u << 3,
  kParticleElastic = 1u << 4,
  kParticleViscous = 1u << 5,
  kParticlePowder = 1u << 6,
  kParticleTensile = 1u << 7,
  kParticleColourMixing = 1u << 8,
};
// Group flags.
enum : uint32_t {
  kParticleGroupSolid = 1u << 0,
  kParticleGroupRigid = 1u << 1,
};

// The spacing of the lattice groups are filled on, in particle diameters.
constexpr float kParticleStride = 0.75f;

struct ParticleColour {
  uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct ParticleDef {
  uint32_t flags = 0;
  b2Vec2 position{0, 0};
  b2Vec2 velocity{0, 0};
  ParticleColour colour;
  int32_t userData = 0;
};

struct ParticleGroupDef {
  uint32_t flags = 0;
  uint32_t groupFlags = 0;
  b2Vec2 position{0, 0};
  float angle = 0;
  b2Vec2 linearVelocity{0, 0};
  float angularVelocity = 0;
  ParticleColour colour;
  float strength = 1;
  const b2Shape* shape = nullptr;  // circle or polygon (a box is one)
  bool destroyAutomatically = true;
  int32_t userData = 0;
};

class PhysicsParticleGroup {
 public:
  int32_t Id() const { return id_; }
  int32_t First() const { return first_; }
  int32_t Count() const { return last_ - first_; }
  uint32_t groupFlags = 0;
  float strength = 1;
  int32_t userData = 0;
  bool destroyAutomatically = true;
  // Made from the group's motion for rigid groups; kept from the
  // definition for the others.
  b2Transform transform;
  // Statistics, brought up to date by PhysicsParticleSystem::UpdateStatistics.
  float mass = 0, inertia = 0, angularVelocity = 0;
  b2Vec2 centre{0, 0}, linearVelocity{0, 0};

 private:
  friend class PhysicsParticleSystem;
  int32_t id_ = 0;
  int32_t first_ = 0, last_ = 0;
};

class PhysicsParticleSystem {
 public:
  PhysicsParticleSystem();
  ~PhysicsParticleSystem();

  // --- particles (particle_buffers.cpp) ---------------------------------------
  // The new particle's index, or -1 when the maximum count is reached.
  int32_t CreateParticle(const ParticleDef& def);
  // Marks the particle for removal at the next step.
  void DestroyParticle(int32_t index);
  // Marks every particle inside the shape placed by the transform; the
  // number marked.
  int32_t DestroyParticlesInShape(const b2Shape& shape, const b2Transform& xf);
  int32_t Count() const { return static_cast<int32_t>(flags.size()); }

  // --- groups (particle_groups.cpp) ---------------------------------------------
  // Fills the shape with particles on the lattice; null without a shape.
  PhysicsParticleGroup* CreateGroup(const ParticleGroupDef& def);
  // The group with the id, or null once it is gone.
  PhysicsParticleGroup* Group(int32_t id) const;
  // Moves b's particles into a (b is destroyed).
  void JoinGroups(PhysicsParticleGroup* a, PhysicsParticleGroup* b);
  // Marks the group's particles for removal; the group goes with them.
  void DestroyParticlesInGroup(PhysicsParticleGroup* group);
  void UpdateStatistics(PhysicsParticleGroup& group) const;

  // --- settings ---------------------------------------------------------------------
  float Radius() const { return diameter_ / 2; }
  void SetRadius(float radius);
  float ParticleMass() const;  // density x (stride x diameter)²
  int32_t maxCount = 0;        // 0: no limit
  float density = 1;
  float damping = 1;
  float gravityScale = 1;

  // --- the step (particle_solver.cpp) ----------------------------------------------
  // One step of dt seconds against the world's fixtures, which take the
  // particles' impulses.
  void Step(float dt, b2World& world);

  // The buffers, by particle index.
  std::vector<uint32_t> flags;
  std::vector<b2Vec2> position;
  std::vector<b2Vec2> velocity;
  std::vector<ParticleColour> colour;
  std::vector<int32_t> userData;
  std::vector<int32_t> groupOf;  // group id, 0 for none

 private:
  struct Pair {  // a spring between two particles of a group
    int32_t a, b;
    float distance, strength;
    uint32_t flags;
  };
  struct Contact {  // two particles closer than a diameter; n from a to b
    int32_t a, b;
    float w;
    b2Vec2 n;
    uint32_t flags;
  };
  struct BodyContact {  // a particle closer than a diameter to a fixture; n towards the body
    int32_t index;
    b2Body* body;
    float w, mass;
    b2Vec2 n;
  };

  // particle_buffers.cpp
  void RemoveZombies();
  void RotateRange(int32_t first, int32_t middle, int32_t last);
  void DestroyGroup(int32_t id);
  // particle_contacts.cpp
  void FindContacts();
  void FindBodyContacts(b2World& world);
  // particle_solver.cpp
  void ComputeWeights();
  void SolveViscous();
  void SolvePowder(float dt);
  void SolveTensile(float dt);
  void SolveSolid(float dt);
  void SolveColourMixing();
  void SolveGravity(float dt, const b2Vec2& gravity);
  void SolvePressure(float dt);
  void SolveDamping(float dt);
  void SolveSprings(float dt);
  void LimitVelocity(float dt);
  void SolveCollision(float dt, b2World& world);
  void SolveRigid(float dt);
  void SolveWalls();
  uint32_t AllFlags() const;
  uint32_t AllGroupFlags() const;
  float CriticalVelocity(float dt) const { return diameter_ / dt; }

  float diameter_ = 1.0f;
  std::map<int32_t, std::unique_ptr<PhysicsParticleGroup>> groups_;  // by id
  int32_t lastGroupId_ = 0;
  std::vector<Pair> pairs_;
  std::vector<Contact> contacts_;
  std::vector<BodyContact> bodyContacts_;
  std::vector<float> weight_, accumulation_;
  std::vector<b2Vec2> accumulation2_;
  bool anyZombie_ = false;
};

}  // namespace kv

// Mix times between animations, and the animation state: one entry per
// track with its time; a new animation on a busy track keeps the old one as
// the entry it mixes from until the pair's mix time has passed. Applying
// poses the old animation fully, then the new one weighted by how far the
// mix has come. Start, end, complete and user events go to the listener.
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "engine/resources/skeleton/kit/kit_types.h"

namespace kv::skelkit {

struct AnimationStateData {
  const SkeletonData* data = nullptr;
  std::map<std::pair<int, int>, float> mixes;
};

namespace {

struct TrackEntry {
  int animation = -1;
  bool loop = false;
  float time = 0, lastTime = -1;
  float mixTime = 0, mixDuration = 0;
  std::unique_ptr<TrackEntry> previous;
};

}  // namespace

struct AnimationState {
  const AnimationStateData* mixes = nullptr;
  StateListener listener = nullptr;
  void* user = nullptr;
  std::vector<std::unique_ptr<TrackEntry>> tracks;

  const Animation& Anim(const TrackEntry& e) const { return mixes->data->animations[static_cast<size_t>(e.animation)]; }
  void Notify(StateEventType type, int track, int animation) {
    if (listener == nullptr) return;
    StateEvent ev;
    ev.type = type;
    ev.track = track;
    ev.animation = animation;
    listener(user, this, ev);
  }
  TrackEntry* Entry(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks.size()) return nullptr;
    return tracks[static_cast<size_t>(track)].get();
  }
};

AnimationStateData* StateData_Create(const SkeletonData* data) {
  auto* m = new AnimationStateData();
  m->data = data;
  return m;
}
void StateData_Destroy(AnimationStateData* m) { delete m; }
void StateData_SetMix(AnimationStateData* m, int from, int to, float duration) {
  if (m == nullptr || from < 0 || to < 0) return;
  m->mixes[{from, to}] = duration;
}
float StateData_GetMix(const AnimationStateData* m, int from, int to) {
  if (m == nullptr) return 0;
  const auto it = m->mixes.find({from, to});
  return it != m->mixes.end() ? it->second : 0;
}
std::vector<Mix> StateData_Mixes(const AnimationStateData* m) {
  std::vector<Mix> out;
  if (m != nullptr)
    for (const auto& [pair, duration] : m->mixes) out.push_back({pair.first, pair.second, duration});
  return out;
}

AnimationState* State_Create(const AnimationStateData* mixes, StateListener listener, void* user) {
  if (mixes == nullptr || mixes->data == nullptr) return nullptr;
  auto* s = new AnimationState();
  s->mixes = mixes;
  s->listener = listener;
  s->user = user;
  return s;
}
void State_Destroy(AnimationState* s) { delete s; }
int State_TrackCount(const AnimationState* s) { return s != nullptr ? static_cast<int>(s->tracks.size()) : 0; }

void State_SetAnimation(AnimationState* s, int track, int animation, bool loop) {
  if (s == nullptr || track < 0 || track > 1000 || animation < 0 ||
      static_cast<size_t>(animation) >= s->mixes->data->animations.size())
    return;
  if (static_cast<size_t>(track) >= s->tracks.size()) s->tracks.resize(static_cast<size_t>(track) + 1);
  auto entry = std::make_unique<TrackEntry>();
  entry->animation = animation;
  entry->loop = loop;
  std::unique_ptr<TrackEntry>& slot = s->tracks[static_cast<size_t>(track)];
  if (slot != nullptr) {
    const int old = slot->animation;
    const float mix = StateData_GetMix(s->mixes, old, animation);
    if (mix > 0) {
      slot->previous.reset();  // only one animation mixes out at a time
      entry->mixDuration = mix;
      entry->previous = std::move(slot);
    }
    slot = std::move(entry);
    s->Notify(kStateEnd, track, old);
  } else {
    slot = std::move(entry);
  }
  s->Notify(kStateStart, track, animation);
}

int State_Animation(const AnimationState* s, int track) {
  const TrackEntry* e = s != nullptr ? s->Entry(track) : nullptr;
  return e != nullptr ? e->animation : -1;
}
float State_TrackTime(const AnimationState* s, int track) {
  const TrackEntry* e = s != nullptr ? s->Entry(track) : nullptr;
  return e != nullptr ? e->time : 0;
}
void State_SetTrackTime(AnimationState* s, int track, float time) {
  if (TrackEntry* e = s != nullptr ? s->Entry(track) : nullptr) {
    e->time = time;
    e->lastTime = time;  // a jump fires no events of the frames it skips
  }
}
void State_ClearTrack(AnimationState* s, int track) {
  TrackEntry* e = s != nullptr ? s->Entry(track) : nullptr;
  if (e == nullptr) return;
  const int animation = e->animation;
  s->tracks[static_cast<size_t>(track)].reset();
  s->Notify(kStateEnd, track, animation);
}

void State_Update(AnimationState* s, float delta) {
  if (s == nullptr) return;
  for (auto& e : s->tracks) {
    if (e == nullptr) continue;
    e->time += delta;
    if (e->previous != nullptr) {
      e->previous->time += delta;
      e->mixTime += delta;
    }
  }
}

void State_Apply(AnimationState* s, Skeleton* sk) {
  if (s == nullptr || sk == nullptr || sk->data != s->mixes->data) return;
  std::vector<const EventKey*> events;
  for (size_t t = 0; t < s->tracks.size(); ++t) {
    TrackEntry* e = s->tracks[t].get();
    if (e == nullptr) continue;
    const Animation& anim = s->Anim(*e);
    float time = e->time;
    const float lastTime = e->lastTime;
    if (!e->loop && time > anim.duration) time = anim.duration;
    events.clear();
    float alpha = 1;
    if (e->previous != nullptr) {
      const TrackEntry& p = *e->previous;
      const Animation& from = s->Anim(p);
      const float pt = !p.loop && p.time > from.duration ? from.duration : p.time;
      Animation_Apply(from, sk, pt, pt, p.loop, nullptr, 1);
      alpha = e->mixDuration > 0 ? e->mixTime / e->mixDuration : 1;
      if (alpha >= 1) {
        alpha = 1;
        e->previous.reset();
      }
    }
    Animation_Apply(anim, sk, lastTime, time, e->loop, &events, alpha);
    const int track = static_cast<int>(t);
    for (const EventKey* key : events) {
      if (s->listener == nullptr) break;
      const EventData& data = s->mixes->data->events[static_cast<size_t>(key->event)];
      StateEvent ev;
      ev.type = kStateEvent;
      ev.track = track;
      ev.animation = e->animation;
      ev.name = data.name.c_str();
      ev.intValue = key->intValue;
      ev.floatValue = key->floatValue;
      ev.stringValue = key->hasString ? key->stringValue.c_str() : nullptr;
      ev.dataString = data.hasString ? data.stringValue.c_str() : nullptr;
      s->listener(s->user, s, ev);
      if (s->Entry(track) != e) break;  // the listener replaced the track
    }
    if (s->Entry(track) != e) continue;
    const bool complete = e->loop ? (anim.duration > 0 && lastTime >= 0 &&
                                     std::fmod(lastTime, anim.duration) > std::fmod(e->time, anim.duration))
                                  : (lastTime < anim.duration && e->time >= anim.duration);
    e->lastTime = e->time;
    if (complete) s->Notify(kStateComplete, track, e->animation);
  }
}

}  // namespace kv::skelkit

// A speech box's Destroy: nobody counts as speaking any more (a box that
// lives on sets it again in its next begin step), and an NPC speaker may
// speak again when it is calm and not in the middle of a question and
// answer; otherwise it has spoken. Sounds and the globals naming boxes are
// left alone.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_text, Destroy, 0) {
  global[v::someoneIsSpeaking] = 0;
  Val speaker = c[v::speaker];
  if (!exists(c, speaker) || !truthy(inst(c, speaker)[v::npc])) return;
  auto who = inst(c, speaker);
  const bool calm = who[v::state] == 0 || who[v::state] == 1;  // idle or patrol
  const bool inExchange = who[v::callResponse] == 0 || who[v::callResponse] == 1;  // question or answer
  who[v::speech] = calm && !inExchange ? 0 : 4;  // can speak : has spoken
}

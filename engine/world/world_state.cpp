#include "engine/world/world_state.h"

namespace kv {

WorldModes& World_Modes() {
  static WorldModes modes;
  return modes;
}

uint64_t& EventPassCounter() {
  static uint64_t counter = 0;
  return counter;
}

LinkRing& CollisionTree_Members() {
  static LinkRing ring;
  return ring;
}

LinkRing& CollisionTree_Moved() {
  static LinkRing ring;
  return ring;
}

InstanceServices& World_InstanceServices() {
  static InstanceServices services;
  return services;
}

RoomServices& World_RoomServices() {
  static RoomServices services;
  return services;
}

CRoom*& World_CurrentRoom() {
  static CRoom* room = nullptr;
  return room;
}

int& World_NewRoomCode() {
  static int code = -1;
  return code;
}

int& World_CurrentRoomIndex() {
  static int index = -1;
  return index;
}

}  // namespace kv

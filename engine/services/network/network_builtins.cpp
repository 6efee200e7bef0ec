// The scripts' fifteen network_* built-ins over the socket table.
#include "engine/services/network/network_builtins.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/core/error_report.h"
#include "engine/data/buffer/buffer_table.h"
#include "engine/services/network/net_resolve.h"
#include "engine/services/network/net_server.h"
#include "engine/services/network/network_settings.h"
#include "engine/services/network/rely.h"
#include "engine/services/network/socket_table.h"

namespace kv {

namespace {

constexpr int kMaxServerClients = 1014;

void ShowBluetoothError() { ShowError("Error: Bluetooth not yet implemented", false); }

// The bytes of a buffer a send may take: `size` cut to the buffer's size.
// Null for a missing buffer or a negative size.
const uint8_t* SendBytes(int32_t bufferIndex, int size, int* count) {
  Buffer* buffer = Buffer_Get(bufferIndex);
  if (buffer == nullptr || size < 0) return nullptr;
  *count = std::min(size, std::max(buffer->GetSize(), 0));
  static const uint8_t kNothing = 0;
  return buffer->Data() != nullptr ? buffer->Data() : &kNothing;
}

int CreateSocket(int kind, bool ext, int port) {
  if (kind == kSocketBluetooth) ShowBluetoothError();
  const int index = SocketTable_Alloc();
  if (index < 0) {
    ShowError("Cannot allocate any more sockets", false);
    return -1;
  }
  SocketSlot* slot = SocketTable_Slot(index);
  slot->socket = std::make_unique<twSocket>(kind);
  twSocket* socket = slot->socket.get();
  socket->id = index;
  socket->SocketAllocReceiveBuffer(kSocketReceiveCapacity);
  if (ext || kind == kSocketDatagram || kind == kSocketStreamDatagrams) socket->SocketCreateHandle();
  if (ext && kind != kSocketStreamUnbound && (!socket->handle.valid() || socket->SocketBindAny(port) != 0)) {
    SocketTable_Destroy(index);
    return -1;
  }
  return index;
}

int CreateServer(int kind, int port, int maxClients, bool raw) {
  if (maxClients > kMaxServerClients) {
    // A maximum of 1014 is accepted: the text names the first refused count.
    char text[128];
    std::snprintf(text, sizeof text, "Maximum number of clients for server must be less than %d on this platform",
                  kMaxServerClients + 1);
    ShowError(text, false);
    return -1;
  }
  if (maxClients < 1) {
    ShowError("Maximum number of clients for server cannot be less than 1", false);
    return -1;
  }
  if (kind == kSocketBluetooth) ShowBluetoothError();
  const int index = SocketTable_Alloc();
  if (index < 0) {
    ShowError("Cannot allocate anymore sockets", false);
    return -1;
  }
  SocketSlot* slot = SocketTable_Slot(index);
  slot->server = std::make_unique<twServer>(raw);
  if (slot->server->ServerStart(kind, port, maxClients, false) != 0) {
    SocketTable_Destroy(index);
    return -1;
  }
  slot->server->ServerSetId(index);
  return index;
}

KV_BUILTIN(F_NetworkCreateSocket) { Result_Real(result, CreateSocket(ArgToInt32(args, 0), false, 0)); }

KV_BUILTIN(F_NetworkCreateSocketExt) {
  const int kind = ArgToInt32(args, 0);
  Result_Real(result, CreateSocket(kind, true, ArgToInt32(args, 1)));
}

KV_BUILTIN(F_NetworkCreateServer) {
  const int kind = ArgToInt32(args, 0);
  const int port = ArgToInt32(args, 1);
  Result_Real(result, CreateServer(kind, port, ArgToInt32(args, 2), false));
}

KV_BUILTIN(F_NetworkCreateServerRaw) {
  const int kind = ArgToInt32(args, 0);
  const int port = ArgToInt32(args, 1);
  Result_Real(result, CreateServer(kind, port, ArgToInt32(args, 2), true));
}

// The socket a connect names; shows the error and gives null otherwise.
twSocket* ConnectTarget(RValue* args) {
  const int id = ArgToInt32(args, 0);
  if (!SocketTable_NamesSocket(id)) {
    ShowError("Illegal socket index", false);
    return nullptr;
  }
  return SocketTable_SocketOf(id);
}

KV_BUILTIN(F_NetworkConnect) {
  Result_Real(result, -1);
  if (argc != 3) {
    ShowError("Illegal argument count", false);
    return;
  }
  twSocket* socket = ConnectTarget(args);
  if (socket == nullptr) return;
  const char* host = ArgToString(args, 1);
  const int port = ArgToInt32(args, 2);
  Result_Real(result, socket->SocketConnectHandshake(host, port));
}

KV_BUILTIN(F_NetworkConnectRaw) {
  Result_Real(result, -1);
  twSocket* socket = ConnectTarget(args);
  if (socket == nullptr) return;
  const char* host = ArgToString(args, 1);
  const int port = ArgToInt32(args, 2);
  Result_Real(result, socket->SocketConnect(host, port));
}

KV_BUILTIN(F_NetworkSendPacket) {
  Result_Real(result, -1);
  twSocket* socket = SocketTable_SocketOf(ArgToInt32(args, 0));
  int count = 0;
  const uint8_t* bytes = SendBytes(ArgToInt32(args, 1), ArgToInt32(args, 2), &count);
  if (socket == nullptr || bytes == nullptr) return;
  Result_Real(result, socket->SocketSendPacket(bytes, count));
}

KV_BUILTIN(F_NetworkSendRaw) {
  Result_Real(result, -1);
  twSocket* socket = SocketTable_SocketOf(ArgToInt32(args, 0));
  int count = 0;
  const uint8_t* bytes = SendBytes(ArgToInt32(args, 1), ArgToInt32(args, 2), &count);
  if (socket == nullptr || bytes == nullptr) return;
  Result_Real(result, socket->SocketSend(bytes, count));
}

KV_BUILTIN(F_NetworkSendBroadcast) {
  Result_Real(result, -1);
  const int id = ArgToInt32(args, 0);
  const int port = ArgToInt32(args, 1);
  const int32_t bufferIndex = ArgToInt32(args, 2);
  const int size = ArgToInt32(args, 3);
  if (Buffer_Get(bufferIndex) == nullptr) {
    ShowError("Illegal Buffer ID", false);
    return;
  }
  twSocket* socket = SocketTable_SocketOf(id);
  int count = 0;
  const uint8_t* bytes = SendBytes(bufferIndex, size, &count);
  if (socket == nullptr || bytes == nullptr) return;
  const int r = socket->SocketBroadcast(port, bytes, count);
  Result_Real(result, r < 0 ? r : count);
}

void SendUdp(RValue& result, RValue* args, bool raw) {
  Result_Real(result, -1);
  const int id = ArgToInt32(args, 0);
  const char* host = ArgToString(args, 1);
  const int port = ArgToInt32(args, 2);
  const int32_t bufferIndex = ArgToInt32(args, 3);
  const int size = ArgToInt32(args, 4);
  twSocket* socket = SocketTable_SocketOf(id);
  int count = 0;
  const uint8_t* bytes = SendBytes(bufferIndex, size, &count);
  if (socket == nullptr || bytes == nullptr) return;
  if (!raw && socket->reliable) {
    Result_Real(result, RelySendReliable(id, host, port, bufferIndex, count));
    return;
  }
  Result_Real(result, socket->SocketSendDatagram(host, port, bytes, count, !raw));
}

KV_BUILTIN(F_NetworkSendUdp) { SendUdp(result, args, false); }
KV_BUILTIN(F_NetworkSendUdpRaw) { SendUdp(result, args, true); }

KV_BUILTIN(F_NetworkResolve) {
  const std::optional<std::string> text = Network_ResolveAddressText(ArgToString(args, 0));
  ClearValue(&result);
  Result_String(result, text ? text->c_str() : "");
}

KV_BUILTIN(F_NetworkDestroy) { SocketTable_Destroy(ArgToInt32(args, 0)); }

KV_BUILTIN(F_NetworkSetTimeout) {
  const int id = ArgToInt32(args, 0);
  const int readMs = ArgToInt32(args, 1);
  const int writeMs = ArgToInt32(args, 2);
  twSocket* socket = SocketTable_SocketOf(id);
  Result_Real(result, socket != nullptr ? socket->SocketSetTimeouts(readMs, writeMs) : 0);
}

KV_BUILTIN(F_NetworkSetConfig) {
  const int parameter = ArgToInt32(args, 0);
  const int value = ArgToInt32(args, 1);
  Result_Real(result, Network_SetConfig(parameter, value));
}

constexpr BuiltinRow kNetworkBuiltins[] = {
    {"network_create_socket", F_NetworkCreateSocket, 1, 1},
    {"network_create_socket_ext", F_NetworkCreateSocketExt, 2, 1},
    {"network_create_server", F_NetworkCreateServer, 3, 1},
    {"network_create_server_raw", F_NetworkCreateServerRaw, 3, 1},
    {"network_connect", F_NetworkConnect, 3, 1},
    {"network_connect_raw", F_NetworkConnectRaw, 3, 1},
    {"network_send_packet", F_NetworkSendPacket, 3, 1},
    {"network_send_raw", F_NetworkSendRaw, 3, 1},
    {"network_send_broadcast", F_NetworkSendBroadcast, 4, 1},
    {"network_send_udp", F_NetworkSendUdp, 5, 1},
    {"network_send_udp_raw", F_NetworkSendUdpRaw, 5, 1},
    {"network_resolve", F_NetworkResolve, 1, 1},
    {"network_destroy", F_NetworkDestroy, 1, 1},
    {"network_set_timeout", F_NetworkSetTimeout, 3, 1},
    {"network_set_config", F_NetworkSetConfig, 2, 1},
};

}  // namespace

int Network_SetConfig(int parameter, int value) {
  switch (parameter) {
    case kNetConfigConnectTimeout:
      Network_Settings().connectTimeoutMs = value;
      return 0;
    case kNetConfigNonBlockingConnect:
      Network_Settings().nonBlockingConnect = value != 0;
      return 0;
    case kNetConfigReliableOn:
    case kNetConfigReliableOff:
    case kNetConfigHardClose: {
      if (!SocketTable_NamesSocket(value)) return 0;
      twSocket* socket = SocketTable_SocketOf(value);
      if (parameter == kNetConfigHardClose) return socket->SocketSetHardClose();
      socket->reliable = parameter == kNetConfigReliableOn;
      return 0;
    }
    default:
      ShowError("network_set_config : unknown parameter", false);
      return -1;
  }
}

void Network_RegisterBuiltins() {
  SocketTable_DestroyAll();
  RegisterBuiltinRows(kNetworkBuiltins);
}

}  // namespace kv

#include "engine/services/services_reset.h"

#include "engine/data/data_reset.h"
#include "engine/services/async/async_events.h"
#include "engine/services/async/async_request.h"
#include "engine/services/async/dialog_builtins.h"
#include "engine/services/async/dialog_queue.h"
#include "engine/services/async/highscore_builtins.h"
#include "engine/services/async/http_request.h"
#include "engine/services/async/program_builtins.h"
#include "engine/services/async/url_resources.h"
#include "engine/services/network/net_server.h"
#include "engine/services/network/network_events.h"
#include "engine/services/network/network_settings.h"
#include "engine/services/network/socket_table.h"
#include "engine/services/purchase/iap_requests.h"
#include "engine/services/store/store_startup.h"

namespace kv {

void Services_ResetState() {
  Network_Shutdown();  // sockets and servers closed, reliable-delivery state gone
  Network_ResetSettings();
  Network_SetLogSink(NetworkLogSink{});
  Network_EventHooks() = NetworkEventHooks{};
  Network_DebuggerHooks() = NetworkDebuggerHooks{};
  AsyncRequests_Shutdown();
  AsyncRequest_ResetIds();
  SetAsyncEventDispatcher(AsyncEventDispatcher{});
  Dialog_SetPresenter(nullptr);
  GetDialogSettings() = DialogSettings{};
  HighScoreDisplay_Reset();
  GetHighScoreDrawHooks() = HighScoreDrawHooks{};
  GetUrlResourceHooks() = UrlResourceHooks{};
  HttpRequest_Limits() = net::HttpLimits{};
  HttpUsedFlag() = false;
  SetZipExtractor(nullptr);
  Program_ResetParameters();
  Steam_Shutdown();
  Steam_ResetState();
  Store_SetClient(nullptr);
  Store_SetConsole(nullptr);
  IAP_ResetState();
  IAP_SetBackend(nullptr);
  IAP_SetEventRunner(nullptr);
}

void Services_Reset() {
  Services_ResetState();
  Data_Reset();
}

}  // namespace kv

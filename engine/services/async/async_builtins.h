// Registration of every built-in family of the asynchronous services:
// dialogs, high scores, HTTP, and the CSV, zip, parameter, environment and
// program built-ins.
#pragma once

namespace kv {

void InitAsyncServiceFunctions();

}  // namespace kv

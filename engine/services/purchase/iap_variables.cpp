// iap_data: the map of the purchase answer whose event runs (the last
// one's afterwards).
#include "engine/core/builtin_variable_values.h"
#include "engine/core/builtin_variables.h"
#include "engine/services/purchase/iap_requests.h"

namespace kv {
namespace {

bool Get_iap_data(CInstance*, int, RValue* out) { return Var_PutNumber(out, IAP_DataMap()); }

const BuiltinVariableRow kRows[] = {{"iap_data", Get_iap_data, nullptr}};

}  // namespace

int PurchaseVariables_Install() { return BuiltinVariable_InstallRows(kRows); }

}  // namespace kv

// Socket error codes in the classic numbering and their printed texts.
#include <cerrno>

#include "platform/net/socket_handle.h"

namespace kv::net {

namespace {

struct ErrorRow {
  int code;
  int sysError;  // 0: no system equivalent
  const char* text;
};

// The texts stand exactly as the runner prints them.
constexpr ErrorRow kErrors[] = {
    {10004, EINTR, "Error (WSAEINTR): interrupted system call\n"},
    {10009, EBADF, "Error (WSAEBADF): bad file number\n"},
    {10013, EACCES, "Error (WSAEACCES): permission denied\n"},
    {10014, EFAULT, "Error (WSAEFAULT): bad address\n"},
    {10022, EINVAL, "Error (WSAEINVAL): invalid argument\n"},
    {10024, EMFILE, "Error (WSAEMFILE): too many open files\n"},
    {10035, EWOULDBLOCK, "Error (WSAEWOULDBLOCK): operation would block\n"},
    {10036, EINPROGRESS, "Error (WSAEINPROGRESS): operation now in progress\n"},
    {10037, EALREADY, "Error (WSAEALREADY): operation already in progress\n"},
    {10038, ENOTSOCK, "Error (WSAENOTSOCK): socket operation on non-socket\n"},
    {10039, EDESTADDRREQ, "Error (WSAEDESTADDRREQ): destination address required\n"},
    {10040, EMSGSIZE, "Error (WSAEDESTADDRREQ): message too long\n"},
    {10041, EPROTOTYPE, "Error (WSAEPROTOTYPE): protocol wrong type for socket\n"},
    {10042, ENOPROTOOPT, "Error (WSAEPROTOTYPE): bad protocol option / protocol not available\n"},
    {10043, EPROTONOSUPPORT, "Error (WSAEPROTONOSUPPORT): protocol not suppported\n"},
    {10045, EOPNOTSUPP, "Error (WSAEOPNOTSUPP): operation not supported on socket\n"},
    {10060, ETIMEDOUT, "Error (WSAETIMEDOUT): Connection timed out.\n"},
    {10061, ECONNREFUSED, "Error (WSAECONNREFUSED): Connection refused.\n"},
    {10108, 0, "Error (WSASERVICE_NOT_FOUND): (Winsock2)\n"},
};

}  // namespace

int SocketErrorFromErrno(int error) {
  if (error == EAGAIN) return kSocketWouldBlock;
  for (const ErrorRow& row : kErrors) {
    if (row.sysError != 0 && row.sysError == error) return row.code;
  }
  return error;
}

int LastSocketError() { return SocketErrorFromErrno(errno); }

const char* SocketErrorText(int code) {
  for (const ErrorRow& row : kErrors) {
    if (row.code == code) return row.text;
  }
  return nullptr;
}

}  // namespace kv::net

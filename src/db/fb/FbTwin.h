// What a second attachment to the database of an open connection takes, for a thread of its own.
#pragma once

#include "db/fb/Fb.h"

#include <QString>

namespace fb {

// The database, the login of the connection's last open and its call limit; the password is never shown
// or logged.
struct ConnectionLogin {
    QString database;
    QString user;
    QString password;
    int callLimitMs = 0;
};
ConnectionLogin loginOf(const Connection& connection);

}  // namespace fb

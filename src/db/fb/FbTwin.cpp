// What a second attachment to the database of an open connection takes.
#include "db/fb/FbTwin.h"

#include "db/fb/FbInternal.h"

namespace fb {

ConnectionLogin loginOf(const Connection& connection)
{
    const Connection::Impl& impl = connection.impl();
    return {connection.databaseName(), impl.user, impl.password, impl.callLimitMs};
}

}  // namespace fb

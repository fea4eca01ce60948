#pragma once
// Prepares a statement and binds its named parameters (database classes only).
#include "DbInternal.h"

#include <string>
#include <utility>
#include <vector>

QVariant ToVariant(const TFieldValue &v);
QSqlQuery PrepareBound(const TDbConnection &conn, const std::string &sql,
                       const std::vector<std::pair<std::string, TFieldValue>> &params);

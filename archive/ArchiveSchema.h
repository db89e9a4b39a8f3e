#pragma once

#include <QString>

#include <vector>

/// The archive's tables, one text for SQLite and PostgreSQL. Where the two differ, a
/// statement holds a placeholder: {id} for a key the database numbers itself, {blob} for
/// bytes, {clustered} behind a table whose rows are kept in key order.
namespace ArchiveSchema {

/// The version this program writes. An archive of a newer one is refused, never changed.
inline constexpr int kVersion = 1;

/// The statements that take an archive from version - 1 to version.
struct Step {
    int version;
    std::vector<const char*> statements;
};

/// Every step from an empty database on, oldest first.
const std::vector<Step>& Steps();

/// A statement for one of the two databases.
QString ForEngine(const char* statement, bool postgres);

}  // namespace ArchiveSchema

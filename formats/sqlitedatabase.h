#pragma once

// RAII wrapper over an sqlite3 connection.
class SqliteDatabase;

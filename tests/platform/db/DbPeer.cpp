// Another program on the same database file, with SQLite's own locks, for the tests that need two
// processes:
//   db_peer hold <file> <ms>     takes the write lock, prints "ready", keeps it <ms> milliseconds
//   db_peer scalar <file> <sql>  prints the first value of the first row, then closes the file
#include <chrono>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: db_peer hold|scalar <file> <ms|sql>\n");
        return 2;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[2], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return 1;
    }
    sqlite3_busy_timeout(db, 5000);
    int rc = 0;
    if (std::strcmp(argv[1], "hold") == 0) {
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
            rc = 1;
        } else {
            std::printf("ready\n");
            std::fflush(stdout);
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(argv[3])));
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
    } else {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, argv[3], -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
            rc = 1;
        } else if (sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* v = sqlite3_column_text(st, 0);
            std::printf("%s\n", v ? reinterpret_cast<const char*>(v) : "");
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return rc;
}

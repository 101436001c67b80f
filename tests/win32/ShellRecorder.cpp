// Stands in for the application the shell starts: writes its first argument to
// the file named by ORVEL_SHELL_RECORD, so a test sees what the shell was handed.
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const char* record = std::getenv("ORVEL_SHELL_RECORD");
    if (!record || argc < 2) return 2;
    // Written under another name first, so that the test never reads half a record.
    char partial[1024];
    std::snprintf(partial, sizeof partial, "%s.part", record);
    std::FILE* out = std::fopen(partial, "wb");
    if (!out) return 1;
    std::fwrite(argv[1], 1, std::strlen(argv[1]), out);
    std::fclose(out);
    return std::rename(partial, record) == 0 ? 0 : 1;
}

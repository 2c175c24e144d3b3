/* What the Windows profile functions read from ini files: run under Wine, it answers for the
 * functions the simulator reads its settings with.
 *
 *   profile_probe LIST
 *
 * LIST is a text file of lines "file<TAB>PATH" and "query<TAB>SECTION<TAB>KEY<TAB>DEFAULT"; each
 * query is asked of every file. For each file it prints, tab-separated:
 *   file PATH
 *   section NAME                        every name of GetPrivateProfileSectionNamesA, in order
 *   line SECTION TEXT                   every line of GetPrivateProfileSectionA of each, and of ""
 *   key SECTION KEY VALUE NUMBER        for the key of every such line
 *   query SECTION KEY VALUE NUMBER      for each query
 * VALUE is "=" and what GetPrivateProfileStringA gives, or "-" where it gives the default;
 * NUMBER is what GetPrivateProfileIntA gives (with DEFAULT, or 0 for a key line's key). Texts are
 * in UTF-8, converted from the ANSI code page; backslash, tab, CR, LF and other control characters
 * are written as \xHH. */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define BIG 1048576

static const char defaultMark[] = "\x01";
static char buffer[BIG];
static char sections[BIG];
static char lines[BIG];
static WCHAR wide[BIG];
static char utf8[4 * BIG];

static void put(const char* ansi) {
    int n = MultiByteToWideChar(CP_ACP, 0, ansi, -1, wide, BIG);
    if (n <= 0) n = 1, wide[0] = 0;
    if (WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8, sizeof utf8, NULL, NULL) <= 0) utf8[0] = 0;
    for (const unsigned char* c = (const unsigned char*)utf8; *c; ++c) {
        if (*c < 0x20 || *c == 0x7F || *c == '\\')
            printf("\\x%02X", *c);
        else
            putchar(*c);
    }
}

static void answer(const char* kind, const char* path, const char* section, const char* key, int fallback) {
    GetPrivateProfileStringA(section, key, defaultMark, buffer, sizeof buffer, path);
    const int number = (int)GetPrivateProfileIntA(section, key, fallback, path);
    printf("%s\t", kind);
    put(section);
    putchar('\t');
    put(key);
    if (strcmp(buffer, defaultMark) == 0) {
        printf("\t-");
    } else {
        printf("\t=");
        put(buffer);
    }
    printf("\t%d\n", number);
}

static void listSection(const char* path, const char* section) {
    GetPrivateProfileSectionA(section, lines, sizeof lines, path);
    for (char* line = lines; *line; line += strlen(line) + 1) {
        printf("line\t");
        put(section);
        putchar('\t');
        put(line);
        putchar('\n');
    }
    for (char* line = lines; *line; line += strlen(line) + 1) {
        char key[4096];
        const char* equals = strchr(line, '=');
        const size_t length = equals ? (size_t)(equals - line) : strlen(line);
        if (length >= sizeof key) continue;
        memcpy(key, line, length);
        key[length] = 0;
        answer("key", path, section, key, 0);
    }
}

struct Query {
    char section[256];
    char key[256];
    int fallback;
};

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: profile_probe LIST\n");
        return 2;
    }
    FILE* list = fopen(argv[1], "rb");
    if (!list) {
        fprintf(stderr, "profile_probe: cannot open %s\n", argv[1]);
        return 2;
    }
    static struct Query queries[256];
    int queryCount = 0;
    static char files[1024][MAX_PATH];
    int fileCount = 0;
    char text[4096];
    while (fgets(text, sizeof text, list)) {
        text[strcspn(text, "\r\n")] = 0;
        char* fields[5] = {0};
        int n = 0;
        for (char* f = strtok(text, "\t"); f && n < 5; f = strtok(NULL, "\t")) fields[n++] = f;
        if (n == 2 && strcmp(fields[0], "file") == 0 && fileCount < 1024) {
            GetFullPathNameA(fields[1], MAX_PATH, files[fileCount++], NULL);
        } else if (n == 4 && strcmp(fields[0], "query") == 0 && queryCount < 256) {
            snprintf(queries[queryCount].section, sizeof queries[0].section, "%s", fields[1]);
            snprintf(queries[queryCount].key, sizeof queries[0].key, "%s", fields[2]);
            queries[queryCount++].fallback = atoi(fields[3]);
        } else if (n > 0) {
            fprintf(stderr, "profile_probe: bad line in %s\n", argv[1]);
            return 2;
        }
    }
    fclose(list);

    for (int f = 0; f < fileCount; ++f) {
        const char* path = files[f];
        printf("file\t");
        put(path);
        putchar('\n');
        GetPrivateProfileSectionNamesA(sections, sizeof sections, path);
        for (char* s = sections; *s; s += strlen(s) + 1) {
            printf("section\t");
            put(s);
            putchar('\n');
        }
        listSection(path, "");
        for (char* s = sections; *s; s += strlen(s) + 1) listSection(path, s);
        for (int q = 0; q < queryCount; ++q)
            answer("query", path, queries[q].section, queries[q].key, queries[q].fallback);
    }
    fflush(stdout);
    return 0;
}

// Qelport command line: Qelport sourcePath outputBase [exportMode [startKey [endKey]]]
#include <cstdio>

int main(int argc, char** argv) {
    (void)argv;
    if (argc < 3) {
        std::printf("Too Few Args\n");
        return 1;
    }
    return 0;
}

// Program entry. The application and its frame loop arrive with game/app/Application.
#include <cstdio>

int main() {
    std::puts("Ostravel");
    return 0;
}

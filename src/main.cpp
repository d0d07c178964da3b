// Desktop client entry point. The start-up lives in the application core; the
// desktop backend supplies the window, input, audio and drawing.
#include <cstdio>

int main(int argc, char** argv) {
    std::printf("client: the start-up is not built yet\n");
    return 0;
}

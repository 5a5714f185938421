#include <chrono>
#include <cstdio>
#include <thread>

// A child that never reads its input, closes its outputs and stays: what the
// helper's own tests start to show that no wait of theirs is unbounded.
int main()
{
    std::fclose(stdout);
    std::fclose(stderr);
    std::this_thread::sleep_for(std::chrono::seconds{30});
}

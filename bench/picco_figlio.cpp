// bench_picco_figlio PROGRAM [ARGS...]: runs the program with its output
// thrown away and prints its peak resident memory in KB and its exit status.
// A child started straight from a large process would inherit that
// process's peak into its own ru_maxrss (the kernel keeps the larger of the
// two at exec), so the measuring is done from this small one.
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    posix_spawn_file_actions_addopen(&azioni, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&azioni, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int errore = posix_spawn(&pid, argv[1], &azioni, nullptr, argv + 1, environ);
    posix_spawn_file_actions_destroy(&azioni);
    if (errore != 0) {
        std::fprintf(stderr, "cannot run %s\n", argv[1]);
        return 2;
    }
    int stato = 0;
    rusage uso{};
    if (wait4(pid, &stato, 0, &uso) != pid || !WIFEXITED(stato)) {
        return 2;
    }
    std::printf("%ld %d\n", uso.ru_maxrss, WEXITSTATUS(stato));
    return 0;
}

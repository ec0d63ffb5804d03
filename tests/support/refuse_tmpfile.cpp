/*
 * Installs a seccomp filter on the calling thread and then probes it with two real opens. The
 * constants choose the architecture and system call numbers at build time, and the filter tests
 * one bit of the flags argument. Once installed it cannot be taken off again, so it stays even
 * when a probe makes the result false, and it passes on through fork and exec.
 */
#include "refuse_tmpfile.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#if defined(__x86_64__)
constexpr unsigned this_arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned this_arch = AUDIT_ARCH_AARCH64;
#else
constexpr unsigned this_arch = 0;   // no filter written for this machine
#endif

#ifdef __NR_open
constexpr unsigned open_number = __NR_open;
#else
constexpr unsigned open_number = ~0u;   // no such call here: never matches
#endif

// The flags' low word; both machines above are little-endian.
constexpr unsigned argument(int k)
{
    // Arguments are stored as 64-bit values, hence the step of 8: argument 2 starts 16 bytes after
    // argument 0.
    return offsetof(seccomp_data, args) + 8 * k;
}

bool refuse_tmpfile(int error)
{
    if (this_arch == 0)
        return false;
    // __O_TMPFILE is the bit that O_TMPFILE adds to O_DIRECTORY.
    const unsigned tmpfile_bit = O_TMPFILE & ~O_DIRECTORY;
    // Jump distances count from the next instruction. A foreign architecture at 1 skips 8 to reach
    // 10, which allows the call. openat loads its third argument at 4 and 5 jumps to 9; open loads
    // its second at 7. At 9 a set bit skips to 11, which returns the error, and a clear one falls
    // to 10. Adding an instruction means recounting the jumps that cross it.
    sock_filter program[] = {
        /* 0 */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        /* 1 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, this_arch, 0, 8),
        /* 2 */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        /* 3 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 2),
        /* 4 */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argument(2)),
        /* 5 */ BPF_STMT(BPF_JMP | BPF_JA, 3),
        /* 6 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, open_number, 0, 3),
        /* 7 */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argument(1)),
        /* 8 */ BPF_STMT(BPF_JMP | BPF_JA, 0),
        /* 9 */ BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, tmpfile_bit, 1, 0),
        /* 10 */ BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        /* 11 */ BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & SECCOMP_RET_DATA)),
    };
    const sock_fprog filter{static_cast<unsigned short>(sizeof program / sizeof program[0]), program};
    // An unprivileged process may install a filter only after setting no_new_privs, so the order
    // matters.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0)
        return false;
    // The refusal must be seen, and an ordinary open still work.
    const int unnamed = openat(AT_FDCWD, "/tmp", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (unnamed >= 0 || errno != error) {
        if (unnamed >= 0)
            close(unnamed);
        return false;
    }
    const int plain = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (plain < 0)
        return false;
    close(plain);
    return true;
}

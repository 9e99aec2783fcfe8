# Top-level commands. Each one installs what is missing first, so a fresh machine needs
# nothing else.
JOBS        ?= $(shell nproc)
RELEASE_DIR ?= build/release
TEST_DIR    ?= build/test
FUZZ_DIR    ?= build/fuzz
FUZZ_SECONDS ?= 60
# ccache: paths relative to the checkout, so a build in another clone reuses the cache.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
# ccache reads the compiler's own dependency file rather than running the preprocessor first,
# which cost a third of a one-file rebuild's compile (and of every compile of a first build).
export CCACHE_DEPEND := 1
# ccache keeps the hashes of the headers it read for the next compile instead of reading them
# all again each time (cmake/Drovanel.cmake sets it for the compiles too).
export CCACHE_INODECACHE := 1

# The compilers and linkers take their memory in large pages, and keep what they free for their
# next allocation instead of giving it back: on this kind of virtual machine a first touch of a
# page of memory costs as much as a short system call, and a compile touched over a hundred
# thousand of them (a fifth of its time). A test build on two cores took 204 s instead of 244 s
# (CPU 361 s instead of 441 s). Only the build steps get these settings; the tests and the
# program run on the C library's own.
BUILD_MALLOC = glibc.malloc.hugetlb=1:glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=4294967295:glibc.malloc.top_pad=67108864
BUILD_ENV    = GLIBC_TUNABLES="$${GLIBC_TUNABLES:+$$GLIBC_TUNABLES:}$(BUILD_MALLOC)"

CMAKE_COMMON = -G Ninja -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache

.PHONY: deps build run test test-asan test-shipped bench bench-programs fuzz fuzz-program build-extras money-day shift-walk other-walk clean

deps:
	@scripts/install-deps

# The shipped program: clang and lld, the compiler and linker the tests run on, its files
# compiled a few at a time as the test build's are (in two thirds of the time one compile per
# file took; a one-file change recompiles its batch). `make test-shipped` builds the throwing
# paths' test here. The benchmarks are built here too (bench-programs below).
RELEASE_CONFIG = -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release -DDROVANEL_UNITY=ON

# A build folder is configured once; after that the build itself re-runs CMake when a
# CMakeLists.txt changed, and otherwise only compiles what changed. A folder configured with
# other settings (an earlier version's, another compiler) is configured afresh. The build runs
# ninja itself rather than through `cmake --build`, which only starts it (a tenth of a second
# of the second start after a one-file change).
build: deps
	@scripts/configure-once $(RELEASE_DIR) $(CMAKE_COMMON) $(RELEASE_CONFIG)
	@$(BUILD_ENV) ninja -C $(RELEASE_DIR) -j $(JOBS) drovanel

run: build
	$(RELEASE_DIR)/app/drovanel

# The test build: clang (about twice as fast as GCC on this code with the sanitizers on), files
# compiled in batches, UndefinedBehaviorSanitizer, warnings as errors. The test suites run a few
# to a process (a long one alone); GTEST_SHUFFLE=1 runs the tests of each process in random order.
# The same suites run under AddressSanitizer and its leak check in `make test-asan` (below), which
# CI runs after `make test`: under it the suites took twice the processor time (660 s against
# 298 s on eight cores), which on two cores put `make test` past its time.
TEST_BUILD  = -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
              -DDROVANEL_WERROR=ON -DDROVANEL_UNITY=ON
TEST_CONFIG = $(TEST_BUILD) -DDROVANEL_SANITIZE=undefined
ASAN_DIR    ?= build/test-asan
ASAN_CONFIG = $(TEST_BUILD) -DDROVANEL_SANITIZE=ON

# The tests run twice as many processes at once as there are cores: a process of the desktop
# run spends much of its time waiting (for the window manager to activate a window, for the
# desktop to catch up with each key, for an X server and a window manager to start), and with one
# process a core that core sat idle meanwhile. The processes that only compute share the cores.
TEST_JOBS ?= $(shell expr $(JOBS) \* 2)

# $(call run-suites,<build folder>,<configuration>): the test programs built there and every
# suite run.
define run-suites
	cmake -S . -B $(1) $(CMAKE_COMMON) $(2)
	$(BUILD_ENV) cmake --build $(1) -j $(JOBS)
	cd $(1) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(TEST_JOBS) --timeout 600
endef

test: deps
	$(call run-suites,$(TEST_DIR),$(TEST_CONFIG))

# Every suite of `make test` once more, built with AddressSanitizer (a use of freed memory, a
# read or write past a block, a double or wrong free) and its leak check at each process's end,
# UndefinedBehaviorSanitizer as in `make test`, in a build folder of its own.
test-asan: deps
	$(call run-suites,$(ASAN_DIR),$(ASAN_CONFIG))

# The paths that throw (a procedure's refusal, a failed save, two processes racing for one
# number) run a second time in the shipped program's own build folder, the one `make run` uses
# (Release, where an exception that finds no handler ends the process). CI runs it after
# `make test` (.ci/run): its build compiles the data layer and the receipts' library once more
# with the shipped program's settings, a minute and a half of processor time that `make test`
# on two cores could not spare.
SHIPPED_TESTS = shipped_paths_tests
test-shipped: deps
	@scripts/configure-once $(RELEASE_DIR) $(CMAKE_COMMON) $(RELEASE_CONFIG)
	$(BUILD_ENV) ninja -C $(RELEASE_DIR) -j $(JOBS) $(SHIPPED_TESTS)
	cd $(RELEASE_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(TEST_JOBS) --timeout 600 \
	  -R '^($(subst $() ,|,$(SHIPPED_TESTS)))\.'

# The benchmarks are built in the shipped program's build folder, with its settings (`make run`
# and `make test-shipped` build part of what they need there): bench-programs builds them, bench
# runs them.
bench-programs: deps
	@scripts/configure-once $(RELEASE_DIR) $(CMAKE_COMMON) $(RELEASE_CONFIG)
	$(BUILD_ENV) ninja -C $(RELEASE_DIR) -j $(JOBS) bench_programs

bench: bench-programs
	bench/run-all $(RELEASE_DIR)

# The day played at random at length (tests/moneyday), in the shipped program's build folder:
# thousands of seeded sequences; a failing one is printed shrunk with its seed.
MONEY_DAY_SEQUENCES ?= 2000
MONEY_DAY_STEPS     ?= 40
MONEY_DAY_SEED      ?= 1
money-day: deps
	@scripts/configure-once $(RELEASE_DIR) $(CMAKE_COMMON) $(RELEASE_CONFIG)
	@$(BUILD_ENV) ninja -C $(RELEASE_DIR) -j $(JOBS) money_day_tests
	cd $(RELEASE_DIR) && QT_QPA_PLATFORM=offscreen DROVANEL_MONEY_DAY_SEQUENCES=$(MONEY_DAY_SEQUENCES) \
	  DROVANEL_MONEY_DAY_STEPS=$(MONEY_DAY_STEPS) DROVANEL_MONEY_DAY_SEED=$(MONEY_DAY_SEED) \
	  $(if $(MONEY_DAY_ALL),DROVANEL_MONEY_DAY_ALL=1) tests/moneyday/money_day_tests

# The shift played at random by keys on the receipt windows (tests/entry/walk), in the shipped
# program's build folder, on a desktop of its own: seeded walks; a failing one is printed shrunk
# to its keys with its seed (SHIFT_WALK_SEED=<seed> SHIFT_WALK_SEEDS=1 replays it).
SHIFT_WALK_SEEDS ?= 200
SHIFT_WALK_STEPS ?= 40
SHIFT_WALK_SEED  ?= 1
shift-walk: deps
	@scripts/configure-once $(RELEASE_DIR) $(CMAKE_COMMON) $(RELEASE_CONFIG)
	@$(BUILD_ENV) ninja -C $(RELEASE_DIR) -j $(JOBS) entry_walk_tests
	cd $(RELEASE_DIR) && DROVANEL_SHIFT_WALK_SEEDS=$(SHIFT_WALK_SEEDS) DROVANEL_SHIFT_WALK_STEPS=$(SHIFT_WALK_STEPS) \
	  DROVANEL_SHIFT_WALK_SEED=$(SHIFT_WALK_SEED) $(if $(SHIFT_WALK_ALL),DROVANEL_SHIFT_WALK_ALL=1) \
	  $(CURDIR)/tests/support/desktop-run tests/entry/walk/entry_walk_tests --gtest_filter='ShiftWalk.*'

# The windows beside the receipt windows walked at random by keys: OTHER_WALK_SEEDS seeds, each
# on every window (OTHER_WALK_WINDOW=<name> keeps to one), of OTHER_WALK_STEPS steps from seed
# OTHER_WALK_SEED; a failing walk is printed shrunk to its keys with its seed and window.
OTHER_WALK_SEEDS ?= 20
OTHER_WALK_STEPS ?= 20
OTHER_WALK_SEED  ?= 1
other-walk: deps
	@scripts/configure-once $(RELEASE_DIR) $(CMAKE_COMMON) $(RELEASE_CONFIG)
	@$(BUILD_ENV) ninja -C $(RELEASE_DIR) -j $(JOBS) shell_walk_tests
	cd $(RELEASE_DIR) && DROVANEL_OTHER_WALK_SEEDS=$(OTHER_WALK_SEEDS) DROVANEL_OTHER_WALK_STEPS=$(OTHER_WALK_STEPS) \
	  DROVANEL_OTHER_WALK_SEED=$(OTHER_WALK_SEED) $(if $(OTHER_WALK_WINDOW),DROVANEL_OTHER_WALK_WINDOW=$(OTHER_WALK_WINDOW)) \
	  $(if $(OTHER_WALK_ALL),DROVANEL_OTHER_WALK_ALL=1) \
	  $(CURDIR)/tests/support/desktop-run tests/shell/walk/shell_walk_tests --gtest_filter='OtherWalk.*'

# The fuzz program's build: the engine instrumented for libFuzzer with the sanitizers, compiled
# in batches as the other builds are.
FUZZ_CONFIG = -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DDROVANEL_FUZZ=ON -DDROVANEL_UNITY=ON
fuzz-program: deps
	@scripts/configure-once $(FUZZ_DIR) $(CMAKE_COMMON) $(FUZZ_CONFIG)
	$(BUILD_ENV) ninja -C $(FUZZ_DIR) -j $(JOBS) fuzz_translator

fuzz: fuzz-program
	mkdir -p $(FUZZ_DIR)/corpus
	$(FUZZ_DIR)/fuzz/fuzz_translator -max_total_time=$(FUZZ_SECONDS) $(FUZZ_DIR)/corpus fuzz/corpus

# The benchmark programs and the fuzz program built, not run (.ci/run, after `make test`). The
# benchmarks are built in the test build, where `make test` compiled every library they link (the
# same programs from the same definitions as `make bench`'s, with warnings as errors): cold on two
# cores a fraction of compiling the shipped program's libraries again for them.
build-extras: fuzz-program
	@test -f $(TEST_DIR)/build.ninja || cmake -S . -B $(TEST_DIR) $(CMAKE_COMMON) $(TEST_CONFIG)
	$(BUILD_ENV) ninja -C $(TEST_DIR) -j $(JOBS) bench_programs

clean:
	rm -rf build

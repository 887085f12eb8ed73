# Two commands do everything on a fresh Debian 12 machine: `make run` and `make test`.
BUILD     ?= build
BUILDTYPE ?= Release
JOBS      ?= $(shell nproc)
FUZZTIME  ?= 300

.PHONY: all deps configure build run test bench fuzz sanitize check-includes install clean

all: build

deps:
	@./scripts/install-deps

$(BUILD)/build.ninja: CMakeLists.txt
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILDTYPE) -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null

configure: deps $(BUILD)/build.ninja

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/tavro $(ARGS)

# As many tests run at a time as there are cores (`make test TESTJOBS=n` runs
# more: many GUI tests spend much of their time waiting). The longest start
# first: ctest orders by the times of the last run, and a fresh build folder
# starts from ours.
TESTJOBS  ?= $(JOBS)
test: build
	@mkdir -p $(BUILD)/Testing/Temporary
	@[ -s $(BUILD)/Testing/Temporary/CTestCostData.txt ] || cp tests/ctest-costs.txt $(BUILD)/Testing/Temporary/CTestCostData.txt
	@cd $(BUILD) && xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure -j $(TESTJOBS) --timeout 600

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# Fuzzing: a separate clang build in build-fuzz with AddressSanitizer and
# UndefinedBehaviorSanitizer; every fuzz/fuzz_*.cpp target runs for FUZZTIME
# seconds on its corpus (fuzz/corpus/<name> as seeds).
FUZZBUILD ?= build-fuzz
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZBUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRO_FUZZ=ON >/dev/null
	@cmake --build $(FUZZBUILD) --target fuzz_all -j $(JOBS)
	@for f in $(FUZZBUILD)/fuzz/fuzz_*; do \
	    [ -x "$$f" ] || continue; n=$$(basename "$$f"); \
	    mkdir -p $(FUZZBUILD)/corpus/$$n fuzz/corpus/$$n; \
	    echo "fuzz: $$n for $(FUZZTIME) s"; \
	    UBSAN_OPTIONS=print_stacktrace=1 "$$f" -max_total_time=$(FUZZTIME) -print_final_stats=1 $(FUZZBUILD)/corpus/$$n fuzz/corpus/$$n \
	        > $(FUZZBUILD)/$$n.log 2>&1 || { tail -n 40 $(FUZZBUILD)/$$n.log; exit 1; }; \
	    grep -E "^(Done|stat::number_of_executed_units|#[0-9]+ *DONE)" $(FUZZBUILD)/$$n.log; \
	done

# Checked run: a separate build in build-sanitize with AddressSanitizer and
# UndefinedBehaviorSanitizer, in which the card generator and the other data
# tools draw the data instrumented, then the whole suite. Any report fails
# the run; the leak suppressions (tests/lsan.supp) cover only what three
# libraries keep for the process's life (fontconfig, libdbus, GTK's file
# chooser). Built with gcc, like the normal build: clang 14 does not
# compile the data tools.
# On a small machine: `make sanitize SANITIZE_TESTS='<ctest regex>'` runs
# only the tests it matches (the default runs them all), and
# SANITIZE_TESTJOBS sets how many run at a time (default JOBS). Line tables
# are all the debug information a report needs: the objects and the links
# stay a fraction of a full -g build, and ccache keeps them between runs.
# The benchmarks are left out (`cmake --build build-sanitize --target
# bench_games` makes one).
SANBUILD ?= build-sanitize
SANITIZE_TESTS ?=
SANITIZE_TESTJOBS ?= $(JOBS)
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0
sanitize: deps
	@CC=gcc CXX=g++ cmake -S . -B $(SANBUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
	    -DTAVRO_SANITIZE=ON >/dev/null
	@find $(SANBUILD)/tools -name '*.stamp' -delete 2>/dev/null || true
	@$(SANITIZE_ENV) cmake --build $(SANBUILD) -j $(JOBS)
	@mkdir -p $(SANBUILD)/Testing/Temporary
	@[ -s $(SANBUILD)/Testing/Temporary/CTestCostData.txt ] || cp tests/ctest-costs.txt $(SANBUILD)/Testing/Temporary/CTestCostData.txt
	@cd $(SANBUILD) && $(SANITIZE_ENV) xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
	    ctest --output-on-failure -j $(SANITIZE_TESTJOBS) --timeout 1800 $(if $(SANITIZE_TESTS),-R '$(SANITIZE_TESTS)')

# Every source and header under src/, tests/, bench/, fuzz/ and tools/
# compiles on its own: without the games' precompiled header and the unity
# batches, which bring in what a file forgot to include. Each file is compiled
# with -fsyntax-only and its target's flags from the build folder's
# compile_commands.json (a header through a unit that only includes it),
# JOBS at a time; the files that do not compile are listed. Needs only a
# configured build; a second run compiles only what changed.
# `make check-includes ONLY='<regex on the path>'` checks some files.
check-includes: configure
	@cmake --build $(BUILD) --target build.ninja >/dev/null
	@cmake -DBUILD=$(abspath $(BUILD)) -DJOBS=$(JOBS) $(if $(ONLY),'-DONLY=$(ONLY)') -P tests/includes/check_includes.cmake

install: build
	cmake --install $(BUILD) --prefix $(or $(PREFIX),/usr/local)

clean:
	rm -rf $(BUILD)

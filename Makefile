# Entry points: `make run` starts the program, `make test` runs every test
# (the normal suite, the same suite under ASan/UBSan, a short fuzzing run),
# `make bench` prints the benchmark table, `make fuzz` fuzzes for longer,
# `make format` lays out the C++ sources with clang-format 14.
BUILD ?= build
BUILD_SAN ?= build-asan
BUILD_FUZZ ?= build-fuzz
BUILD_BENCH ?= build-bench
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 120
FUZZ_SMOKE_SECONDS ?= 10
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

.PHONY: deps configure build run test test-sanitizers fuzz-build fuzz fuzz-smoke bench package clean \
	windows test-windows format format-check

deps:
	bash tools/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/folgo10

test: format-check build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) test-sanitizers
	$(MAKE) fuzz-smoke

test-sanitizers: deps
	cmake -S . -B $(BUILD_SAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFOLGO_SANITIZE=ON
	cmake --build $(BUILD_SAN) -j $(JOBS)
	cd $(BUILD_SAN) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

fuzz-build: deps
	cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DFOLGO_FUZZ=ON -DBUILD_TESTING=OFF
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzz_all

fuzz-smoke: fuzz-build
	FUZZ_SEED=1 bash tools/fuzz.sh $(BUILD_FUZZ) $(FUZZ_SMOKE_SECONDS)

fuzz: fuzz-build
	bash tools/fuzz.sh $(BUILD_FUZZ) $(FUZZ_SECONDS)

bench: deps
	cmake -S . -B $(BUILD_BENCH) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build $(BUILD_BENCH) -j $(JOBS)
	bash tools/bench-table.sh $(BUILD_BENCH)

format: deps
	bash tools/formato.sh

format-check: deps
	bash tools/formato.sh --controlla

# The Debian package, written into $(BUILD)/ (folgo10_<version>_<arch>.deb).
package: build
	cd $(BUILD) && cpack -G DEB

# Windows: the cross-built program, its zip and installer in build-windows/
# (Qt for Windows is built once into ~/.cache/folgo10), and its tests under
# Wine. Separate from `make test`: see the README for their times.
windows:
	BUILD=$(BUILD) JOBS=$(JOBS) bash tools/windows/compila.sh

test-windows: windows
	JOBS=$(JOBS) bash tools/windows/prova.sh

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_FUZZ) $(BUILD_BENCH) build-windows

# The two commands of the project: `make run` and `make test`. Both run the
# setup script first, so a fresh clone needs nothing else.
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)
OMBRIX = $(BUILD)/apps/ombrix/ombrix
# The example is packed into bundles, then run from them.
HELLO = $(BUILD)/hello-content
CMAKE_FLAGS ?=

.PHONY: all setup build build-asan pack-hello run test test-asan bench docs fuzz clean golden

all: build

setup:
	bash scripts/setup

build: setup
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

build-asan: setup
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOMBRIX_SANITIZE=ON -DOMBRIX_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)

pack-hello: build
	$(OMBRIX) pack examples/hello $(HELLO)

run: pack-hello
	$(OMBRIX) run --content $(HELLO) --frames 120 --fps 60 --input examples/hello/input.jsonl --screenshot $(BUILD)/hello.png --screenshot-frame 90

test: build build-asan
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)
	$(MAKE) pack-hello
	$(OMBRIX) run --content $(HELLO) --data $(BUILD)/hello-data --frames 120 --fps 60 --input examples/hello/input.jsonl
	$(BUILD)/bench/ombrix_bench --benchmark_min_time=0.05
	$(MAKE) fuzz

# libFuzzer targets, built with clang; each runs for FUZZ_SECONDS.
fuzz: setup
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DOMBRIX_FUZZ=ON -DOMBRIX_TESTS=OFF -DOMBRIX_BENCH=OFF -DOMBRIX_WERROR=OFF
	cmake --build $(FUZZ_BUILD) --target net_receive_fuzz asset_fuzz -j $(JOBS)
	mkdir -p $(FUZZ_BUILD)/corpus/receive $(FUZZ_BUILD)/corpus/asset
	$(FUZZ_BUILD)/fuzz/net_receive_fuzz -max_total_time=$(FUZZ_SECONDS) $(FUZZ_BUILD)/corpus/receive fuzz/corpus/receive
	$(FUZZ_BUILD)/fuzz/asset_fuzz -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 -timeout=10 $(FUZZ_BUILD)/corpus/asset fuzz/corpus/asset

# Redraws the renderer's reference images (tests/golden/*.png).
golden: build
	OMBRIX_UPDATE_GOLDEN=1 OMBRIX_SOURCE_DIR=$(CURDIR) $(BUILD)/tests/engine_display_tests --gtest_filter='*GoldenImage*'

docs: build
	python3 tools/gen_lua_api.py src > docs/lua-api.md.tmp && mv docs/lua-api.md.tmp docs/lua-api.md
	$(OMBRIX) types > docs/components.md.tmp && mv docs/components.md.tmp docs/components.md

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)

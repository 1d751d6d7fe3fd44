# The two commands of the project: `make run` and `make test`. Both run the
# setup script first, so a fresh clone needs nothing else.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all setup build build-asan run test test-asan bench docs clean

all: build

setup:
	bash scripts/setup

build: setup
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

build-asan: setup
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOMBRIX_SANITIZE=ON -DOMBRIX_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)

run: build
	$(BUILD)/apps/ombrix/ombrix run --content examples/hello --frames 120 --fps 60

test: build build-asan
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)
	$(BUILD)/apps/ombrix/ombrix run --content examples/hello --frames 10 --fps 60
	$(BUILD)/bench/ombrix_bench --benchmark_min_time=0.05

docs:
	python3 tools/gen_lua_api.py src > docs/lua-api.md.tmp && mv docs/lua-api.md.tmp docs/lua-api.md

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)

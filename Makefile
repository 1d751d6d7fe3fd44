# The two commands of the project: `make run` and `make test`. Both run the
# setup script first, so a fresh clone needs nothing else.
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
# Seconds per fuzz target; seven targets share the two and a half minutes the fuzzing of
# `make test` takes.
FUZZ_SECONDS ?= 20
JOBS ?= $(shell nproc)
OMBRIX = $(BUILD)/apps/ombrix/ombrix
# The example is packed into bundles, then run from them.
HELLO = $(BUILD)/hello-content
CMAKE_FLAGS ?=
# `make test` checks the formatting first; `make test FORMAT_CHECK=` skips it.
FORMAT_CHECK ?= format-check
# The formatter is pinned to the major version Debian ships, since another
# version lays out the same code differently.
CLANG_FORMAT ?= clang-format
CLANG_FORMAT_MAJOR = 14
FORMAT_FILES = git ls-files -- $(foreach d,src apps tests bench fuzz examples,'$(d)/*.h' '$(d)/*.cpp')

.PHONY: all setup configure build build-asan build-app pack-hello run test test-asan bench docs fuzz clean golden \
  format format-check clang-format-version hooks

all: build

setup:
	bash scripts/setup

configure: setup
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the program, for `make run`.
build-app: configure
	cmake --build $(BUILD) --target ombrix -j $(JOBS)

build-asan: setup
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOMBRIX_SANITIZE=ON -DOMBRIX_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)

pack-hello: build-app
	$(OMBRIX) pack examples/hello $(HELLO)

run: pack-hello
	$(OMBRIX) run --content $(HELLO) --data $(BUILD)/hello-data --frames 360 --fps 60 --input examples/hello/input.jsonl --screenshot $(BUILD)/hello.png --screenshot-frame 90 \
	  --screenshot $(BUILD)/hello-text.png --screenshot-frame 190 --screenshot $(BUILD)/hello-list.png --screenshot-frame 270 \
	  --screenshot $(BUILD)/hello-guide.png --screenshot-frame 350

test: $(FORMAT_CHECK) build build-asan
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)
	$(MAKE) pack-hello
	$(OMBRIX) run --content $(HELLO) --data $(BUILD)/hello-data --frames 360 --fps 60 --input examples/hello/input.jsonl
	$(BUILD)/bench/ombrix_bench --benchmark_min_time=0.05
	$(MAKE) fuzz

# libFuzzer targets, built with clang; each runs for FUZZ_SECONDS.
fuzz: setup
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DOMBRIX_FUZZ=ON -DOMBRIX_TESTS=OFF -DOMBRIX_BENCH=OFF -DOMBRIX_WERROR=OFF
	cmake --build $(FUZZ_BUILD) --target net_receive_fuzz asset_fuzz manifest_fuzz settings_fuzz replay_fuzz bundle_fuzz \
	  markup_fuzz -j $(JOBS)
	mkdir -p $(foreach c,receive asset manifest settings replay bundle markup,$(FUZZ_BUILD)/corpus/$(c))
	$(call run_fuzzer,net_receive_fuzz,$(FUZZ_BUILD)/corpus/receive fuzz/corpus/receive)
	$(call run_fuzzer,asset_fuzz,-rss_limit_mb=2048 -timeout=10 $(FUZZ_BUILD)/corpus/asset fuzz/corpus/asset)
	$(call run_fuzzer,manifest_fuzz,-timeout=10 $(FUZZ_BUILD)/corpus/manifest fuzz/corpus/manifest)
	$(call run_fuzzer,settings_fuzz,-timeout=10 $(FUZZ_BUILD)/corpus/settings fuzz/corpus/settings)
	$(call run_fuzzer,replay_fuzz,-timeout=10 $(FUZZ_BUILD)/corpus/replay fuzz/corpus/replay)
	$(call run_fuzzer,bundle_fuzz,-rss_limit_mb=2048 -timeout=10 $(FUZZ_BUILD)/corpus/bundle fuzz/corpus/bundle)
	$(call run_fuzzer,markup_fuzz,-timeout=10 $(FUZZ_BUILD)/corpus/markup fuzz/corpus/markup)

# Runs fuzzer $(1) with arguments $(2) for FUZZ_SECONDS. libFuzzer's output
# goes to $(FUZZ_BUILD)/$(1).log and the inputs that fail to $(FUZZ_BUILD)/;
# what shows is its closing statistics, or the whole log when it fails.
define run_fuzzer
	@log=$(FUZZ_BUILD)/$(1).log; \
	echo "$(1): fuzzing for $(FUZZ_SECONDS) s (log in $$log)"; \
	if $(FUZZ_BUILD)/fuzz/$(1) -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=$(FUZZ_BUILD)/ $(2) > $$log 2>&1; then \
	  echo "$(1): $$(grep -E '^Done [0-9]+ runs' $$log | tail -n 1);$$(grep -E '^#[0-9]+[[:space:]]+DONE' $$log | tail -n 1 | sed 's/^#[0-9]*[[:space:]]*DONE[[:space:]]*/ /')"; \
	else \
	  status=$$?; cat $$log; echo "$(1): failed with status $$status (log in $$log)"; exit $$status; \
	fi
endef

# Redraws the renderer's reference images (tests/golden/*.png).
golden: build
	OMBRIX_UPDATE_GOLDEN=1 OMBRIX_SOURCE_DIR=$(CURDIR) $(BUILD)/tests/engine_display_tests --gtest_filter='*GoldenImage*'

docs: build
	python3 tools/gen_lua_api.py src > docs/lua-api.md.tmp && mv docs/lua-api.md.tmp docs/lua-api.md
	$(OMBRIX) types > docs/components.md.tmp && mv docs/components.md.tmp docs/components.md

# clang-format -i over the tracked C++ sources, with the repository's
# .clang-format.
format: clang-format-version
	$(FORMAT_FILES) | xargs -r $(CLANG_FORMAT) -i --style=file

# Fails, naming each tracked C++ source that `make format` would change.
format-check: clang-format-version
	@bad=$$($(FORMAT_FILES) | xargs -r -n 16 -P $(JOBS) sh -c \
	  'for f; do $(CLANG_FORMAT) --dry-run --Werror --style=file "$$f" >/dev/null 2>&1 || echo "$$f"; done' sh | sort); \
	if [ -n "$$bad" ]; then \
	  echo "$$bad" | sed 's/^/format-check: misformatted: /'; \
	  echo "format-check: $$(echo "$$bad" | wc -l) file(s) need formatting; 'make format' fixes them," \
	    "'$(CLANG_FORMAT) --dry-run FILE' shows where"; \
	  exit 1; \
	fi; \
	echo "format-check: every tracked C++ source is formatted"

clang-format-version: setup
	@v=$$($(CLANG_FORMAT) --version 2>/dev/null | sed -n 's/.*clang-format version \([0-9][0-9]*\).*/\1/p'); \
	if [ "$$v" != "$(CLANG_FORMAT_MAJOR)" ]; then \
	  echo "format: needs clang-format $(CLANG_FORMAT_MAJOR) (Debian's package clang-format); '$(CLANG_FORMAT)' is" \
	    "$${v:+version $$v}$${v:-missing}. Install that version or point CLANG_FORMAT at it."; \
	  exit 1; \
	fi

# Installs the commit message check (tools/check_commit_message.py) as this
# clone's commit-msg hook.
hooks:
	mkdir -p "$$(git rev-parse --git-path hooks)"
	printf '#!/bin/sh\nexec python3 "$$(git rev-parse --show-toplevel)/tools/check_commit_message.py" "$$1"\n' \
	  > "$$(git rev-parse --git-path hooks)/commit-msg"
	chmod +x "$$(git rev-parse --git-path hooks)/commit-msg"

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)

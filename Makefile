# Two entry points: `make play` and `make test`. Both install what is missing first.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)

.PHONY: deps configure build play test test-fast test-asan bench check-layers clean

deps:
	@bash scripts/deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@bash scripts/play.sh $(BUILD)/mellowcap

# Includes run one way down the layers (platform <- store <- services <- app <- game <- art <- entry).
check-layers:
	@bash scripts/check-layers.sh

test: check-layers build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600
	@if [ "$${CI:-}" = "true" ] || [ "$${MELLOWCAP_ASAN:-}" = "1" ]; then $(MAKE) --no-print-directory test-asan; fi

# The suite without the slow window, crash and play tests (see tests/CMakeLists.txt).
test-fast: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600 -LE '^(window|crash|play)$$'

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMELLOWCAP_SANITIZE=ON -DMELLOWCAP_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0:check_initialization_order=1:strict_init_order=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) --timeout 900

# The window's benchmark needs a display: without one, a private X server stands in.
bench: build
	@if [ -z "$$DISPLAY" ] && command -v xvfb-run >/dev/null; then \
	  MELLOWCAP_APP_DIR=$(CURDIR)/data xvfb-run -a -s "-screen 0 1280x1024x24" $(BUILD)/bench/mellowcap_bench; \
	else MELLOWCAP_APP_DIR=$(CURDIR)/data $(BUILD)/bench/mellowcap_bench; fi

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)

# Set-up, build, run and test on Debian. Every target installs what is missing first.
BUILD ?= build
PACKAGES := cmake ninja-build g++ qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth python3
PACKAGES += adwaita-icon-theme openbox fonts-liberation poppler-utils qt6-translations-l10n
PACKAGES += libcups2-dev cups printer-driver-cups-pdf
# libFuzzer for `make fuzz` (without it the fuzz targets run under g++ with a random driver).
FUZZ_PACKAGES := clang libclang-rt-14-dev
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
JOBS ?= $(shell nproc)
# Switches of the converter simulator for `make run` (converter-sim --help lists them all).
SIM ?= --trip-every 30
# The sanitizer build (make test-sanitize) and the libFuzzer build (make fuzz), each in its own
# folder; make fuzz runs every fuzz target FUZZ_SECONDS seconds, the test runs each one
# FUZZ_TEST_SECONDS seconds.
SAN_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TEST_SECONDS ?= 5
# A finding ends the test with a report; ASan's leak check runs at every exit.
SAN_ENV := ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The test folders the sanitizer run builds and runs (every one by default); the fuzz targets
# always. E.g. SAN_FOLDERS="common parameters link trip texts" for the widget-free core's folders.
SAN_FOLDERS ?= common parameters link trip texts pages pages_travel pages_motor eventlog_print \
  wizard mainwindow program e2e
SAN_LABELS := ^($(subst $(eval) ,|,$(strip $(SAN_FOLDERS)))|fuzz)$$

.PHONY: deps configure build run test bench clean test-sanitize fuzz soak

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi

$(BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD) -G Ninja

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	tools/run-with-sim.sh $(BUILD) $(SIM)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Randomized days of the whole program (test_e2e's Day/Day.*) for SOAK_HOURS simulated hours,
# each seed a day of SOAK_MINUTES, SOAK_JOBS at a time, from seed SOAK_FROM on.
SOAK_HOURS ?= 2
SOAK_MINUTES ?= 30
SOAK_JOBS ?= $(JOBS)
SOAK_FROM ?= 1000
soak: build
	tools/soak.sh $(BUILD) $(SOAK_HOURS) $(SOAK_MINUTES) $(SOAK_JOBS) $(SOAK_FROM)

# The tests of SAN_FOLDERS and the fuzz targets built with ASan and UBSan and run; the fuzz
# targets run as tests for FUZZ_TEST_SECONDS each.
test-sanitize: deps
	cmake -S . -B $(SAN_BUILD) -G Ninja -DLORVEX_SANITIZE=ON -DLORVEX_FUZZ_TEST_SECONDS=$(FUZZ_TEST_SECONDS)
	cmake --build $(SAN_BUILD) -j $(JOBS) --target fuzz_targets converter-sim \
	  $(if $(filter e2e,$(SAN_FOLDERS)),lorvex4) $(addprefix test_,$(SAN_FOLDERS))
	cd $(SAN_BUILD) && $(SAN_ENV) QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) \
	  -L '$(SAN_LABELS)'

# Each fuzz target for FUZZ_SECONDS seconds under libFuzzer with ASan and UBSan, starting from
# its seed corpus (inputs it finds are kept in $(FUZZ_BUILD)/corpus, a failing input in
# $(FUZZ_BUILD)). Without clang the same targets run under g++ with the random driver.
fuzz: PACKAGES += $(FUZZ_PACKAGES)
fuzz: deps
	@set -e; \
	if command -v clang++ >/dev/null 2>&1; then \
	  cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DLORVEX_SANITIZE=ON \
	    -DLORVEX_LIBFUZZER=ON -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link; \
	  dir=$(FUZZ_BUILD); \
	else \
	  cmake -S . -B $(SAN_BUILD) -G Ninja -DLORVEX_SANITIZE=ON; \
	  dir=$(SAN_BUILD); \
	fi; \
	cmake --build $$dir -j $(JOBS) --target fuzz_targets; \
	for target in $$dir/*_fuzz; do \
	  reader=$$(basename $$target _fuzz); \
	  echo "== $$reader: $(FUZZ_SECONDS) s"; \
	  mkdir -p $$dir/corpus/$$reader; \
	  (cd $$dir && $(SAN_ENV) ./$$(basename $$target) -max_total_time=$(FUZZ_SECONDS) \
	    corpus/$$reader $(CURDIR)/tests/fuzz/corpus/$$reader); \
	done

bench: build
	$(BUILD)/lorvex_bench
	@if command -v xvfb-run >/dev/null; then \
	  echo "--- under a virtual X server (xcb)"; \
	  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" $(BUILD)/lorvex_bench \
	    --benchmark_filter='BM_ProgramPolling/(steady|windows)|BM_ProgramStartup'; \
	fi

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD)

# Set-up, build, run and test on Debian. Every target installs what is missing first.
BUILD ?= build
PACKAGES := cmake ninja-build g++ qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth python3
PACKAGES += adwaita-icon-theme openbox fonts-liberation poppler-utils qt6-translations-l10n
PACKAGES += libcups2-dev cups printer-driver-cups-pdf
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
JOBS ?= $(shell nproc)
# Switches of the converter simulator for `make run` (converter-sim --help lists them all).
SIM ?= --trip-every 30

.PHONY: deps configure build run test bench clean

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

bench: build
	$(BUILD)/lorvex_bench
	@if command -v xvfb-run >/dev/null; then \
	  echo "--- under a virtual X server (xcb)"; \
	  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" $(BUILD)/lorvex_bench \
	    --benchmark_filter='BM_ProgramPolling/(steady|windows)|BM_ProgramStartup'; \
	fi

clean:
	rm -rf $(BUILD)

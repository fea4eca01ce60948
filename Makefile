# make run   — installs what is missing, builds, starts the program
# make test  — installs what is missing, builds, runs every test
# make bench — builds and runs the benchmarks
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test bench clean

deps:
	bash scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -x $(BUILD)/bin/orvanta-tallymere ]; then \
	  $(BUILD)/bin/orvanta-tallymere; \
	else \
	  $(BUILD)/bin/tallymere-cli --help; \
	fi

test: build
	bash scripts/start-services
	export XDG_RUNTIME_DIR=$$(mktemp -d) && chmod 700 $$XDG_RUNTIME_DIR && \
	  cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bin/bench_*; do [ -x "$$b" ] && "$$b" || true; done

clean:
	rm -rf $(BUILD)

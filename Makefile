# make run   — installs what is missing, builds, starts the program
# make test  — installs what is missing, builds, runs every test
# make bench — builds and runs the benchmarks
# make fuzz  — builds the fuzz targets with clang in build-fuzz and seeds them
BUILD ?= build
JOBS ?= $(shell nproc)
# A compiler cache, when the machine has one, makes rebuilds of other checkouts quick.
LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

.PHONY: deps configure build run test bench fuzz clean

deps:
	bash scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(LAUNCHER)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -x $(BUILD)/bin/orvanta-tallymere ]; then \
	  $(BUILD)/bin/orvanta-tallymere; \
	else \
	  $(BUILD)/bin/tallymere-cli --help; \
	fi

# The whole suite runs twice: once as it is, once in a locale that writes
# decimal commas (numbers must read and write the same in both).
test: build
	bash scripts/start-services
	export XDG_RUNTIME_DIR=$$(mktemp -d) && chmod 700 $$XDG_RUNTIME_DIR && \
	  cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --repeat after-timeout:2 -j $(JOBS) && \
	  LC_ALL=de_DE.UTF-8 QT_QPA_PLATFORM=offscreen ctest --output-on-failure --repeat after-timeout:2 -j $(JOBS)

bench: build
	@for b in $(BUILD)/bin/bench_*; do [ -x "$$b" ] && "$$b" || true; done

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTALLYMERE_FUZZ=ON -DTALLYMERE_BENCH=OFF $(LAUNCHER)
	cmake --build build-fuzz -j $(JOBS) --target fuzz_exchange_reader fuzz_tiff_pages fuzz_pdf_pages \
	  fuzz_recognise_page
	bash fuzz/make-seeds build-fuzz

clean:
	rm -rf $(BUILD)

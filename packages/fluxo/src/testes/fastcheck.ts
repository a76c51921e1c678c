// One fast-check setting for every property: FLUXO_FC_SEED fixes the seed (the test command does),
// FLUXO_FC_VEZES multiplies the number of runs for a longer run by hand.
import fc from 'fast-check';

declare const process: { env: Record<string, string | undefined> };

const semente = Number(process.env.FLUXO_FC_SEED);
const vezes = Number(process.env.FLUXO_FC_VEZES ?? '1');

fc.configureGlobal({
  numRuns: 200 * (Number.isFinite(vezes) && vezes > 0 ? vezes : 1),
  ...(Number.isInteger(semente) ? { seed: semente } : {}),
});

// Pieces the test hooks' bodies share.
import { z } from 'zod';

/** The company a hook body names in `empresa`: Aurora when it names none. */
export const empresaDoGancho = z.string({ error: '"empresa" deve ser o id de uma empresa.' }).default('emp-aurora-moveis');

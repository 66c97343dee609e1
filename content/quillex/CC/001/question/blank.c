/*
 * Works out a double from eight integers and, in a second pass, a count returned through pc.
 */
#include <stdio.h>
#define N 8

double fun(int a[], int n, int *pc)
{
    int i;
    double s = 0, avg;
    for (i = 0; i < n; i++)
/**********found**********/
        s += ___1___;
/**********found**********/
    avg = ___2___;
    *pc = 0;
    for (i = 0; i < n; i++)
/**********found**********/
        if (___3___)
            (*pc)++;
    return avg;
}

int main(void)
{
    int a[N] = {12, 5, 30, 8, 21, 17, 3, 24};
    /* Needs no starting value, as fun zeroes it before counting. */
    int count;
    double avg;
    avg = fun(a, N, &count);
    printf("avg=%.3f count=%d\n", avg, count);
    return 0;
}
